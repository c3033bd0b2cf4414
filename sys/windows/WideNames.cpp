#include "sys/windows/WideNames.h"

#include <windows.h>

#include <cstdio>

namespace sys {

namespace {

// wide in the active code page without best fit; nothing usable when a character had no bytes
// of its own or the bytes read back as another name.
bool ConvertExactly(std::wstring_view wide, std::string& bytes) {
    bool replaced = false;
    bytes = ToActiveCodePage(wide, replaced);
    return !replaced && ToWide(bytes) == wide;
}

// The length of the character that starts wide: two for a surrogate pair, else one.
std::size_t CharacterLength(std::wstring_view wide) {
    const bool pair = wide.size() >= 2 && wide[0] >= 0xD800 && wide[0] <= 0xDBFF &&
                      wide[1] >= 0xDC00 && wide[1] <= 0xDFFF;
    return pair ? 2 : 1;
}

unsigned CodePoint(std::wstring_view character) {
    if (character.size() == 2) {
        return 0x10000 + ((static_cast<unsigned>(character[0]) - 0xD800) << 10) +
               (static_cast<unsigned>(character[1]) - 0xDC00);
    }
    return static_cast<unsigned>(character[0]);
}

// The name with each character that does not convert exactly written <U+XXXX>.
std::string Shown(std::wstring_view wide) {
    std::string shown;
    std::string bytes;
    for (std::size_t i = 0; i < wide.size();) {
        const std::wstring_view character = wide.substr(i, CharacterLength(wide.substr(i)));
        if (ConvertExactly(character, bytes)) {
            shown += bytes;
        } else {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "<U+%04X>", CodePoint(character));
            shown += escaped;
        }
        i += character.size();
    }
    return shown;
}

}  // namespace

std::string ToActiveCodePage(std::wstring_view wide, bool& replaced) {
    replaced = false;
    if (wide.empty()) {
        return {};
    }
    const int wideLength = static_cast<int>(wide.size());
    // UTF-8 takes no best-fit flag and has no default character to tell of (the system refuses
    // both): a character it cannot hold is a lone surrogate, which the check of invalid
    // characters finds.
    const bool utf8 = ::GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const tellsDefault = utf8 ? nullptr : &usedDefault;
    int length = ::WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, nullptr, 0, nullptr,
                                       tellsDefault);
    DWORD used = flags;
    if (length <= 0) {
        replaced = true;
        used = utf8 ? 0 : flags;
        length = ::WideCharToMultiByte(CP_ACP, used, wide.data(), wideLength, nullptr, 0, nullptr,
                                       nullptr);
    }
    if (length <= 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, used, wide.data(), wideLength, bytes.data(), length, nullptr,
                          tellsDefault);
    replaced = replaced || usedDefault != FALSE;
    return bytes;
}

CodePageName ToCodePage(std::wstring_view wide) {
    CodePageName name;
    name.exact = ConvertExactly(wide, name.bytes);
    if (!name.exact) {
        name.bytes = Shown(wide);
    }
    return name;
}

std::wstring ToWide(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::wstring SystemPath(std::string_view path) {
    std::wstring wide = ToWide(path);
    constexpr std::size_t kFolderLimit = MAX_PATH - 12;
    const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    const bool drive = wide.size() >= 3 && wide[1] == L':' && separator(wide[2]);
    const bool share = wide.size() >= 3 && separator(wide[0]) && separator(wide[1]) &&
                       wide[2] != L'?' && wide[2] != L'.';
    if (wide.size() < kFolderLimit || (!drive && !share)) {
        return wide;
    }
    const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return wide;
    }
    std::wstring full(length, L'\0');
    full.resize(::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
    return share ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

}  // namespace sys
