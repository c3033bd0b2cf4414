#pragma once

#include <string_view>

#include <wx/string.h>

namespace ui {

// The widest line, in columns of sys::DisplayWidth, that a message box shows unbroken. GTK's box
// wraps its text at about 60 average characters of its font, whatever the display's density;
// a line that comes near is broken first where it reads well.
inline constexpr int kBoxLineColumns = 48;

// The text of a message box. A line wider than kBoxLineColumns has each of its Japanese sentences
// begin a line of its own: the box would otherwise wrap it wherever its width ends, which in
// Japanese may be inside a word ("いませ" above "ん。"). Narrower lines, and English, whose lines
// the box wraps between words, are shown as they are.
wxString BoxText(std::string_view text);

}  // namespace ui
