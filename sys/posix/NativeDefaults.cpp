#include "sys/NativeDefaults.h"

#include <iconv.h>

#include <cerrno>

namespace sys {

// POSIX file names are UTF-8 bytes here, separated by '/' alone.
CodePage NativeCodePage() {
    return CodePage::Utf8;
}

PathSyntax NativePathSyntax() {
    return PathSyntax::Posix;
}

bool NativeIsLeadByte(unsigned char /*byte*/) {
    return false;
}

// File names are UTF-8 here; code page 932 is met only where a caller chose it.
std::string NativeToUtf8(std::string_view text, CodePage codePage) {
    if (codePage != CodePage::ShiftJis) {
        return std::string(text);
    }
    const iconv_t converter = ::iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::string(text);
    }
    std::string utf8;
    std::string input(text);
    char* in = input.data();
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char buffer[256];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, static_cast<std::size_t>(out - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            utf8 += "\xEF\xBF\xBD";  // U+FFFD for a byte that begins no character
            ++in;
            --inLeft;
        }
    }
    ::iconv_close(converter);
    return utf8;
}

}  // namespace sys
