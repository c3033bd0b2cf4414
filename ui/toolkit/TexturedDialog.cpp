#include "ui/toolkit/TexturedDialog.h"

#include <wx/icon.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace ui {

#ifdef __WXMSW__
// Null stands for no custom brush, also when the lent one is not valid.
WXHBRUSH TexturedDialog::MSWGetCustomBgBrush() {
    return brush != nullptr && brush->IsOk() ? static_cast<WXHBRUSH>(brush->GetResourceHandle())
                                             : nullptr;
}

namespace {

// Whether the toolkit follows window to a display of another density itself: only for the
// second way of being aware of each display's, which Wine and Windows before 10 1703 lack.
bool ToolkitFollowsDensity(HWND window) {
    return ::AreDpiAwarenessContextsEqual(::GetWindowDpiAwarenessContext(window),
                                          DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

}  // namespace

WXLRESULT TexturedDialog::MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) {
    if (shownDensity == wxSize() && static_cast<HWND>(GetHWND()) != nullptr) {
        shownDensity = GetDPI();
    }
    if (message == WM_DPICHANGED && !ToolkitFollowsDensity(static_cast<HWND>(GetHWND()))) {
        // What the toolkit does in the second way: its fonts, then every window's
        // wxEVT_DPI_CHANGED, then the size the system proposes for the new display.
        const wxSize density(LOWORD(wParam), HIWORD(wParam));
        if (density != shownDensity) {
            MSWUpdateOnDPIChange(shownDensity, density);
            shownDensity = density;
        }
        const RECT& proposed = *reinterpret_cast<const RECT*>(lParam);
        SetSize(proposed.left, proposed.top, proposed.right - proposed.left,
                proposed.bottom - proposed.top);
        Refresh();
        return 0;
    }
    if (message == WM_QUERYDRAGICON) {
        const wxIcon icon = GetIcon();
        if (icon.IsOk()) {
            return reinterpret_cast<WXLRESULT>(icon.GetHICON());
        }
    }
    return wxDialog::MSWWindowProc(message, wParam, lParam);
}

wxMenu* WindowMenu(wxDialog& window) {
    return window.MSWGetSystemMenu();
}
#else
wxMenu* WindowMenu(wxDialog&) {
    return nullptr;
}
#endif

}  // namespace ui
