/*
 * Hands a window's background over to a paint handler that fills the whole client area.
 */
#include "ui/controls/TexturedBackground.h"

#include <wx/dcclient.h>
#include <wx/window.h>

namespace ui {

void UseTexturedBackground(wxWindow& window, const wxBrush& brush) {
    window.SetBackgroundStyle(wxBG_STYLE_PAINT);
    window.Bind(wxEVT_PAINT, [&window, &brush](wxPaintEvent&) {
        wxPaintDC dc(&window);
        // Without this the pen would draw an outline around the filled area.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(brush);
        dc.DrawRectangle(window.GetClientRect());
    });
}

}  // namespace ui
