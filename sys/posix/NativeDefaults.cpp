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

namespace {

// text converted by iconv; replacement stands for each byte that begins no character of from,
// or each character that to lacks. The text as it is when iconv knows neither.
std::string Convert(std::string_view text, const char* to, const char* from,
                    std::string_view replacement) {
    const iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::string(text);
    }
    std::string converted;
    std::string input(text);
    char* in = input.data();
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char buffer[256];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        converted.append(buffer, static_cast<std::size_t>(out - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            converted += replacement;
            ++in;
            --inLeft;
        }
    }
    ::iconv_close(converter);
    return converted;
}

}  // namespace

// File names are UTF-8 here; code page 932 is met only where a caller chose it.
std::string NativeToUtf8(std::string_view text, CodePage codePage) {
    if (codePage != CodePage::ShiftJis) {
        return std::string(text);
    }
    return Convert(text, "UTF-8", "CP932", "\xEF\xBF\xBD");  // U+FFFD
}

std::string Utf8ToNative(std::string_view text, CodePage codePage) {
    if (codePage != CodePage::ShiftJis) {
        return std::string(text);
    }
    return Convert(text, "CP932", "UTF-8", "?");
}

// The file names' own bytes, as ever.
CodePage NativeEarlierCodePage() {
    return CodePage::Utf8;
}

}  // namespace sys
