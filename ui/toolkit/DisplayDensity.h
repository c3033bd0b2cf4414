#pragma once

#include <wx/bitmap.h>

class wxWindow;

namespace ui {

// The program's images are drawn for 96 dots an inch: bitmap scaled for the density of the
// display window is on (unchanged at 96), so that the arrow and the texture keep their size
// beside the controls and texts that grow with it.
wxBitmap AtDisplayDensity(const wxWindow& window, const wxBitmap& bitmap);

}  // namespace ui
