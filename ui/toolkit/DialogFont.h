#pragma once

#include <wx/font.h>

namespace ui {

// The main window's font at 9 points: in Japanese the fixed-pitch Japanese font its layout was
// made for (or the closest installed one); in a language written without Japanese characters the
// system's proportional font for dialogs (Windows' message font, GTK's theme font).
wxFont MainDialogFont();
// The list's 9-point fixed-pitch Japanese font, in every language: its columns are laid out in
// characters, and the paths are Japanese as often as not.
wxFont ListFont();
// The About box's 9-point proportional font: Japanese, or the system's as the main window's.
wxFont AboutDialogFont();

}  // namespace ui
