#pragma once

#include <wx/bitmap.h>

class wxDPIChangedEvent;
class wxWindow;

namespace ui {

// The program's lengths and images are given for 96 dots an inch. A density here is the dots an
// inch they are drawn at: the display's where the toolkit counts real pixels (Windows), 96 where
// it scales on its own (GTK, whose pixels are already logical).
constexpr int kBaseDensity = 96;

// The density window is drawn at now.
int DensityOf(const wxWindow& window);
// The density a window is drawn at once moved to another display (the event of the move).
int DensityAfter(const wxDPIChangedEvent& event);

// length, given at 96 dots an inch, in pixels at density.
int AtDensity(int length, int density);
// bitmap scaled for density (unchanged at 96), so that the arrow and the texture keep their size
// beside the controls and texts that grow with it.
wxBitmap AtDensity(const wxBitmap& bitmap, int density);
inline wxBitmap AtDisplayDensity(const wxWindow& window, const wxBitmap& bitmap) {
    return AtDensity(bitmap, DensityOf(window));
}

}  // namespace ui
