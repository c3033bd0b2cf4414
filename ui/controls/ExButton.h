#pragma once

#include <wx/brush.h>
#include "ui/controls/TextEffect.h"
#include "ui/toolkit/EnterAwareControl.h"

// A push button drawn by the program over the paper texture: a bevelled frame while the mouse is
// over it, a centred caption with a white shadow, doubled when the button has the focus, one
// pixel lower and further right while pushed, grey when disabled. It takes the focus, Space and
// Enter press it, and a press sends the ordinary button command (wxEVT_BUTTON with its id).
class CExButton : public ui::EnterAwareControl {
public:
    using enum ui::TextEffect;

    // What a drawing shows.
    struct State {
        bool hover = false;
        bool pushed = false;
        bool focused = false;
        bool disabled = false;
    };

    CExButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
              const wxSize& size);
    ~CExButton() override;

    // The texture to fill the button with, owned by the dialog; without one nothing is filled.
    void SetBackgroundBrush(const wxBrush* brush) { backgroundBrush = brush; }

    // Paints the button in state into rect of dc, as it appears on screen.
    void Draw(wxDC& dc, const wxRect& rect, const State& state);
    State CurrentState() const;

    bool Hovered() const { return hover; }
    int TextEffects() const { return textEffects; }

    // Sends the button command.
    void Press();

    bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }
    bool Enable(bool enable = true) override;

protected:
    // Windows' click of the default button on Enter is taken as that Enter.
    bool OnDialogEnter() override { return PassKeyToDialog(WXK_RETURN); }
    // The caption with its shadow and bold copies, inside the frame and the pushed offset.
    wxSize DoGetBestClientSize() const override;

private:
    void DrawFrame(wxDC& dc, const wxRect& rect, bool pushed) const;
    void DrawCaption(wxDC& dc, const wxRect& rect, const State& state) const;
    // Redraws at once, not at the next idle time.
    void Redraw();
    void SetHover(bool on);
    bool Inside(const wxPoint& point) const;
    // Takes the mouse capture for the hover frame; false when it cannot be had now. A button
    // that holds it only for its frame gives it up first, so captures never pile up.
    bool TakeCapture();
    void ReleaseCapture();
    // Gives up the capture and the frame, as when the mouse leaves.
    void DropHover();
    // Gives key to the dialog's key hook; true when the dialog took it. Windows makes no key-hook
    // event while a window holds the mouse capture, as a hovered button does, and the key goes to
    // the focused control instead.
    bool PassKeyToDialog(int key);

    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    // A click the capture brought from outside the button: handed to the button under it.
    void PassOnClick(const wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureChanged(wxMouseCaptureChangedEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnShow(wxShowEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);

    const wxBrush* backgroundBrush = nullptr;
    int textEffects = 0;
    // The mouse is over the button and the button holds the mouse capture.
    bool hover = false;
    // The left button went down over the button and has not come up yet.
    bool mouseDown = false;
    // Space went down while the button had the focus and has not come up yet.
    bool spaceDown = false;
    // The toolkit counts this button among the windows that captured the mouse: from
    // CaptureMouse until ReleaseMouse or a lost capture, even while a later window holds it.
    bool inCaptureStack = false;
    // Whether the last drawing showed the button disabled. The window that holds it is disabled
    // while a dialog or a run is up and tells its buttons nothing when it is enabled again.
    bool drawnDisabled = false;
};
