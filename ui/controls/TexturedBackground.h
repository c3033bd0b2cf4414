#pragma once

class wxBrush;
class wxWindow;

namespace ui {

// Paints the client area of window with brush (the paper texture) before its children are
// drawn over it. The brush is borrowed and must outlive the window.
void UseTexturedBackground(wxWindow& window, const wxBrush& brush);

}  // namespace ui
