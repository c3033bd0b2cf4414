#pragma once

class wxWindow;

// The layouts place controls in dialog units of the window's font; where the toolkit draws a
// text wider or taller than that gives room for, the control grows to its text. Positions stay.
namespace ui {

// Makes control at least as large as the toolkit says its content needs.
void GrowToText(wxWindow& control);
// Makes a push button at least as wide as its caption needs; its height stays, since the
// theme's padding above and below the caption would push it over the texts below.
void WidenToText(wxWindow& button);

// Makes window's client area hold every child with the given margin to the right and below;
// a window that already holds them keeps its size.
void GrowToChildren(wxWindow& window, int margin);

}  // namespace ui
