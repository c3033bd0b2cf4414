/*
 * Draws a text label, plain at first and with its effects once it is owner-drawn. OnPaint hands
 * the client area to Draw, which first takes up a waiting switch request and then paints the text.
 */
#include "ui/controls/ExStatic.h"

#include <wx/dcclient.h>

#include "ui/toolkit/NativeLook.h"

namespace {

const wxColour kWhite(0xFF, 0xFF, 0xFF);
const wxColour kGrey(0x80, 0x80, 0x80);
const wxColour kBlack(0, 0, 0);

}  // namespace

CExStatic::CExStatic(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
                     const wxSize& size)
    : wxControl(parent, id, position, size, wxBORDER_NONE) {
    SetLabel(text);
    // The label shows its parent's texture around its text (see HasTransparentBackground).
    ui::PaintOverParent(*this);
    Bind(wxEVT_PAINT, &CExStatic::OnPaint, this);
}

bool CExStatic::Enable(bool enable) {
    // The base class returns false when the state does not change, and then the colour on screen
    // is still right.
    if (!wxControl::Enable(enable)) {
        return false;
    }
    Refresh();
    return true;
}

void CExStatic::Draw(wxDC& dc, const wxRect& rect) {
    // The request is used up here, but ownerDrawn stays set for later drawings.
    if (ownerDrawMode == kSwitchToOwnerDraw) {
        ownerDrawn = true;
        ownerDrawMode = kKeepStyle;
    }
    const wxString text = GetLabel();
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxColour colour = IsEnabled() ? kBlack : kGrey;
    const wxPoint at = rect.GetTopLeft();
    // A label that keeps its style is drawn plainly, whatever effects it was given.
    const int effects = ownerDrawn ? textEffects : 0;
    // The shadow goes first so that the text covers it.
    if ((effects & kShadow) != 0) {
        dc.SetTextForeground(kWhite);
        dc.DrawText(text, at + wxPoint(1, 1));
    }
    dc.SetTextForeground(colour);
    dc.DrawText(text, at);
    if ((effects & kBold) != 0) {
        dc.DrawText(text, at + wxPoint(1, 0));
    }
}

wxSize CExStatic::DoGetBestClientSize() const {
    // A text of 50 by 14 pixels asks for 51 by 15.
    return GetTextExtent(GetLabel()) + wxSize(1, 1);
}

void CExStatic::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Draw(dc, GetClientRect());
}
