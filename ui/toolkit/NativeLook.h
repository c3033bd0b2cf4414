#pragma once

#include <wx/event.h>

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

// Sends choice wxEVT_COMBOBOX_DROPDOWN and wxEVT_COMBOBOX_CLOSEUP as its list drops down and
// closes up, which the toolkit does for a combo box only. GTK tells it by a signal, connected
// here until StopReportingDropDown; Windows by the control's own commands, which the control
// hands to DropDownEventOf.
void ReportDropDown(wxChoice& choice);
void StopReportingDropDown(wxChoice& choice);
// The event a drop-down's command (Windows' notification code) stands for, else wxEVT_NULL.
wxEventType DropDownEventOf(unsigned int command);

}  // namespace ui
