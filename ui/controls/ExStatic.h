#pragma once

#include <wx/control.h>

#include "ui/controls/TextEffect.h"

// A label drawn over the paper texture without a background of its own. Once made owner-drawn,
// it draws its text with the chosen effects: a white shadow one pixel right and down, or a bold
// copy one pixel to the right.
class CExStatic : public wxControl {
public:
    using enum ui::TextEffect;
    enum OwnerDrawMode { kSwitchToOwnerDraw = 1, kKeepStyle = 2 };

    CExStatic(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
              const wxSize& size);

    // Mode kSwitchToOwnerDraw makes the label owner-drawn before it is first drawn.
    void SetOwnerDrawMode(int mode) { ownerDrawMode = mode; }
    void SetTextEffects(int effects) { textEffects = effects; }
    bool OwnerDrawn() const { return ownerDrawn; }

    // Paints the label into rect of dc, as it appears on screen.
    void Draw(wxDC& dc, const wxRect& rect);

    bool AcceptsFocus() const override { return false; }
    // Windows then erases the label with its parent's texture brush, aligned with the parent.
    bool HasTransparentBackground() override { return true; }
    bool Enable(bool enable = true) override;

protected:
    // The text with its shadow or bold copy, one pixel wider and taller than the text alone.
    wxSize DoGetBestClientSize() const override;

private:
    void OnPaint(wxPaintEvent& event);

    int ownerDrawMode = kKeepStyle;
    int textEffects = 0;
    bool ownerDrawn = false;
};
