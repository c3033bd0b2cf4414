/*
 * Answers Windows' requests for a dialog's background brush and drag icon, and gives access to its
 * window menu. Elsewhere only WindowMenu remains, and it returns null, so callers must test its
 * result.
 */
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

WXLRESULT TexturedDialog::MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) {
    if (message == WM_QUERYDRAGICON) {
        const wxIcon icon = GetIcon();
        if (icon.IsOk()) {
            return reinterpret_cast<WXLRESULT>(icon.GetHICON());
        }
    }
    // The drag icon request comes here too when the dialog has no valid icon.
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
