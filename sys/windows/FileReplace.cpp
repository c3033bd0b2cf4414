#include "sys/FileReplace.h"

#include "sys/windows/ErrorNumbers.h"

#include <process.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace sys {

namespace {

// Opens a new file named after path with a unique ending, in the same folder as path.
HANDLE CreateBeside(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + "." + std::to_string(::_getpid()) + "-" + std::to_string(counter++);
        const HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Writes every byte and flushes them to the disk before the name may point at them.
int Fill(HANDLE file, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 20));
        DWORD put = 0;
        if (!::WriteFile(file, bytes.data() + written, chunk, &put, nullptr)) {
            return LastErrorNumber();
        }
        written += put;
    }
    return ::FlushFileBuffers(file) ? 0 : LastErrorNumber();
}

}  // namespace

int ReplaceFileContents(const std::string& path, const std::string& bytes) {
    std::string temporary;
    const HANDLE file = CreateBeside(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrorNumber();
    }
    int error = Fill(file, bytes);
    if (!::CloseHandle(file) && error == 0) {
        error = LastErrorNumber();
    }
    if (error == 0 && !::MoveFileExA(temporary.c_str(), path.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastErrorNumber();
    }
    if (error != 0) {
        ::DeleteFileA(temporary.c_str());
    }
    return error;
}

}  // namespace sys
