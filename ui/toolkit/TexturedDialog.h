#pragma once

#include <wx/brush.h>
#include <wx/dialog.h>

namespace ui {

// A dialog drawn on a texture. On Windows a child window is opaque and asks its parent what to
// erase itself with: the system's own controls on the dialog (check boxes, labels) get the
// texture, aligned with the dialog's. Windows also asks a dialog for the icon it shows while the
// minimised window is dragged, which a dialog otherwise lacks: it gets the dialog's own icon.
// Moved to a display of another density, it follows it as the toolkit does where the system
// is new enough for the toolkit to (wxEVT_DPI_CHANGED, then the size the system proposes).
class TexturedDialog : public wxDialog {
public:
    using wxDialog::wxDialog;

    // texture: lent for the life of the dialog; null (the default) for plain colours.
    void SetTexture(const wxBrush* texture) { brush = texture; }

#ifdef __WXMSW__
    WXHBRUSH MSWGetCustomBgBrush() override;
    WXLRESULT MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) override;
#endif

private:
    const wxBrush* brush = nullptr;
#ifdef __WXMSW__
    wxSize shownDensity;  // the dots an inch of the display the window was last drawn for
#endif
};

// The menu the window system gives window (Windows' window menu), for the program's own items;
// null where dialogs have none.
wxMenu* WindowMenu(wxDialog& window);

}  // namespace ui
