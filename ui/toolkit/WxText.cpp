/*
 * Converts between the program's byte strings and wxString, with one set of functions for Windows'
 * active code page and another for UTF-8 elsewhere. TakeNames is common to both and sorts names by
 * whether ExactlyFromWx can give their bytes.
 */
#include "ui/toolkit/WxText.h"

#include <utility>

#ifdef __WXMSW__
#include "sys/WideNames.h"
#include "sys/Win32Names.h"
#endif

namespace ui {

#ifdef __WXMSW__

wxString ToWx(std::string_view bytes) {
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered first.
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    // Without a buffer the call only reports the length needed; the second call fills it.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return wxString(wide);
}

std::string FromWx(const wxString& text) {
    bool replaced = false;
    return sys::ToActiveCodePage(text.ToStdWstring(), replaced);
}

std::optional<std::string> ExactlyFromWx(const wxString& text) {
    sys::CodePageName name = sys::ToCodePage(text.ToStdWstring());
    if (!name.exact) {
        return std::nullopt;
    }
    // Returning a member of a local would copy it without the move.
    return std::move(name.bytes);
}

namespace {

// The name in the code page; one it cannot hold shows each character it lacks as <U+XXXX>.
std::string ShownName(const wxString& name) {
    return sys::ToCodePage(name.ToStdWstring()).bytes;
}

}  // namespace

#else

wxString ToWx(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 answers malformed input with an empty string. As bytes is not empty here, that can
    // only mean failure: a lone byte E9 then shows as U+00E9.
    if (text.empty()) {
        text = wxString::From8BitData(bytes.data(), bytes.size());
    }
    return text;
}

std::string FromWx(const wxString& text) {
    return text.utf8_string();
}

// UTF-8 can hold every character, so this never returns nothing and TakeNames leaves
// outsideCodePage empty.
std::optional<std::string> ExactlyFromWx(const wxString& text) {
    return text.utf8_string();
}

namespace {

std::string ShownName(const wxString& name) {
    return name.utf8_string();
}

}  // namespace

#endif

TakenNames TakeNames(const wxArrayString& names) {
    TakenNames taken;
    for (const wxString& name : names) {
        if (std::optional<std::string> path = ExactlyFromWx(name)) {
            taken.paths.push_back(std::move(*path));
        } else {
            taken.outsideCodePage.push_back(ShownName(name));
        }
    }
    return taken;
}

}  // namespace ui
