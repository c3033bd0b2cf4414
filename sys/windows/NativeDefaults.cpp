#include "sys/NativeDefaults.h"

#include <windows.h>

namespace sys {

// Paths come from the system as bytes of its ANSI code page, which the programs' manifests make
// UTF-8 (Windows 10 1903 and later). Where the system does not honour that, Japanese Windows
// uses 932; the other double-byte code pages (936, 949, 950) are asked for their lead bytes, and
// the rest are read byte by byte, which is right for UTF-8 and the single-byte ones.
CodePage NativeCodePage() {
    const UINT codePage = ::GetACP();
    if (codePage == 932) {
        return CodePage::ShiftJis;
    }
    CPINFO info{};
    if (::GetCPInfo(codePage, &info) && info.MaxCharSize == 2) {
        return CodePage::SystemDoubleByte;
    }
    return CodePage::Utf8;
}

PathSyntax NativePathSyntax() {
    return PathSyntax::Windows;
}

bool NativeIsLeadByte(unsigned char byte) {
    return ::IsDBCSLeadByte(byte) != 0;
}

std::string NativeToUtf8(std::string_view text, CodePage codePage) {
    if (text.empty()) {
        return {};
    }
    UINT from = CP_ACP;
    if (codePage == CodePage::ShiftJis) {
        from = 932;
    } else if (codePage == CodePage::Utf8 && NativeCodePage() != CodePage::Utf8) {
        return std::string(text);  // UTF-8 chosen by a caller over a double-byte system
    }
    const int size = static_cast<int>(text.size());
    const int wideLength = ::MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(from, 0, text.data(), size, wide.data(), wideLength);
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr,
                          nullptr);
    return utf8;
}

std::string Utf8ToNative(std::string_view text, CodePage codePage) {
    if (text.empty() || (codePage == CodePage::Utf8 && NativeCodePage() != CodePage::Utf8)) {
        return std::string(text);
    }
    const UINT to = codePage == CodePage::ShiftJis ? 932 : CP_ACP;
    const int size = static_cast<int>(text.size());
    const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wideLength);
    // No best fit: a sentence shows "?" where a look-alike could be taken for a path's character.
    // UTF-8 holds every character and takes no such flag.
    const bool utf8 = to == CP_UTF8 || (to == CP_ACP && ::GetACP() == CP_UTF8);
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length =
        ::WideCharToMultiByte(to, flags, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(to, flags, wide.data(), wideLength, bytes.data(), length, nullptr,
                          nullptr);
    return bytes;
}

// Until the programs took UTF-8 for their code page, the Japanese code page's bytes.
CodePage NativeEarlierCodePage() {
    return CodePage::ShiftJis;
}

}  // namespace sys
