#pragma once

#include <wx/font.h>

namespace ui {

// The main window's 9-point fixed-pitch Japanese font, or the closest installed one.
wxFont MainDialogFont();
// The About box's 9-point proportional Japanese font, or the closest installed one.
wxFont AboutDialogFont();

}  // namespace ui
