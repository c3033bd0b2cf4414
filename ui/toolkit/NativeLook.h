#pragma once

class wxChoice;
class wxWindow;

// Where the window systems under the toolkit differ in how the program's controls look and
// behave: each difference is settled here, so that the controls themselves read the same on
// every platform.
namespace ui {

// Whether a child window is opaque, erasing its place before it paints (Windows), rather than
// drawn over its parent (GTK).
bool ChildWindowsAreOpaque();

// Lets window paint over its parent's texture where children are drawn over their parent; an
// opaque child keeps its erasing, which takes the parent's texture (see TexturedDialog).
void PaintOverParent(wxWindow& window);

// The theme pads a drop-down's button for a taller line than the window's layout gives it (GTK),
// and the path's lower half would be cut off: the padding is taken away.
void FitDropDownToLayout(wxChoice& choice);

// After the items of choice changed: its open list is made as tall as its items need
// (Windows keeps the height of the list it had first).
void FitDropDownToItems(wxChoice& choice);

}  // namespace ui
