#include "sys/Console.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "sys/windows/WideNames.h"

namespace sys {

namespace {

// Writes wide to a console; false, with nothing written, when handle is none.
bool WriteToConsole(HANDLE handle, const std::wstring& wide) {
    for (std::size_t done = 0; done < wide.size();) {
        // The console takes a bounded amount at a time.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        DWORD written = 0;
        if (::WriteConsoleW(handle, wide.data() + done, chunk, &written, nullptr) == FALSE ||
            written == 0) {
            return done > 0;
        }
        done += written;
    }
    return true;
}

}  // namespace

void WriteText(std::FILE* stream, std::string_view text) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    // A console is a character device (a handle that may only write cannot tell its mode); so
    // are others, such as NUL, which refuse the console's call and take the bytes.
    if (text.empty() || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_CHAR) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    // What the stream holds comes first, in its order.
    std::fflush(stream);
    if (!WriteToConsole(handle, ToWide(text))) {
        std::fwrite(text.data(), 1, text.size(), stream);
    }
}

}  // namespace sys
