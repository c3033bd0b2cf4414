/*
 * Remembers which control inside a window has the focus and gives it back on destruction, or
 * focuses the fallback. The weak references become null when their windows are destroyed, so the
 * destructor tests them before use.
 */
#include "ui/toolkit/FocusKeeper.h"

namespace ui {
namespace {

bool CanTakeFocus(const wxWindow* control) {
    return control != nullptr && control->IsShownOnScreen() && control->IsEnabled();
}

bool IsWithin(const wxWindow* control, const wxWindow& window) {
    for (const wxWindow* each = control; each != nullptr; each = each->GetParent()) {
        if (each == &window) {
            return true;
        }
    }
    return false;
}

}  // namespace

FocusKeeper::FocusKeeper(wxWindow& window, wxWindow& fallback)
    : window(&window), fallback(&fallback) {
    wxWindow* focused = wxWindow::FindFocus();
    // Focus on the window itself, or outside it, leaves had null, and the destructor then turns to
    // the fallback.
    if (focused != &window && IsWithin(focused, window)) {
        had = focused;
    }
}

FocusKeeper::~FocusKeeper() {
    // The window itself may have closed, as the main window does after a run without failures.
    if (window == nullptr || !window->IsShown()) {
        return;
    }
    wxWindow* target = CanTakeFocus(had) ? had.get() : fallback.get();
    if (CanTakeFocus(target) && wxWindow::FindFocus() != target) {
        target->SetFocus();
    }
}

}  // namespace ui
