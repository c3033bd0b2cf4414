#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

// The program keeps texts and paths as bytes; the window system wants wxString.
namespace ui {

// Bytes that are not valid UTF-8 are shown one character a byte rather than dropped.
wxString ToWx(std::string_view bytes);
std::string FromWx(const wxString& text);

}  // namespace ui
