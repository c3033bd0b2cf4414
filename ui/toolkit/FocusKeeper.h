#pragma once

#include <wx/window.h>

// After the window: the weak reference needs the toolkit's definitions before it.
#include <wx/weakref.h>

namespace ui {

// Gives the focus back, when it goes, to the control of window that had it when it was made, or
// to fallback when that one cannot take it any more (gone, hidden, disabled, or none had it).
// A modal box or dialog, and a run that disables the window, leave no control focused
// otherwise, and Enter and Escape then do nothing.
class FocusKeeper {
public:
    FocusKeeper(wxWindow& window, wxWindow& fallback);
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    wxWeakRef<wxWindow> window;
    wxWeakRef<wxWindow> had;
    wxWeakRef<wxWindow> fallback;
};

}  // namespace ui
