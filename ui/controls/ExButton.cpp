#include "ui/controls/ExButton.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include "ui/toolkit/NativeLook.h"

namespace {

const wxColour kLight(0xC8, 0xC8, 0xC8);
const wxColour kMid(0xA0, 0xA0, 0xA0);
const wxColour kWhite(0xFF, 0xFF, 0xFF);
const wxColour kDark(0x3D, 0x3D, 0x3D);
const wxColour kGrey(0x80, 0x80, 0x80);
const wxColour kBlack(0, 0, 0);

void FillSolid(wxDC& dc, int x, int y, int width, int height, const wxColour& colour) {
    if (width <= 0 || height <= 0) {
        return;
    }
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(x, y, width, height);
}

}  // namespace

CExButton::CExButton(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& position, const wxSize& size)
    : EnterAwareControl(parent, id, position, size, wxBORDER_NONE) {
    SetLabel(caption);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CExButton::OnPaint, this);
    Bind(wxEVT_MOTION, &CExButton::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &CExButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CExButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CExButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_CHANGED, &CExButton::OnCaptureChanged, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CExButton::OnCaptureLost, this);
    Bind(wxEVT_LEAVE_WINDOW, &CExButton::OnLeave, this);
    Bind(wxEVT_SHOW, &CExButton::OnShow, this);
    Bind(wxEVT_IDLE, &CExButton::OnIdle, this);
    Bind(wxEVT_KEY_DOWN, &CExButton::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CExButton::OnKeyUp, this);
    Bind(wxEVT_SET_FOCUS, &CExButton::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CExButton::OnFocus, this);
}

CExButton::~CExButton() {
    ReleaseCapture();
}

CExButton::State CExButton::CurrentState() const {
    State state;
    state.hover = hover;
    state.pushed = spaceDown || (mouseDown && hover);
    state.focused = HasFocus();
    state.disabled = !IsEnabled();
    return state;
}

void CExButton::Draw(wxDC& dc, const wxRect& rect, const State& state) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (backgroundBrush != nullptr) {
        dc.SetBrush(*backgroundBrush);
        dc.DrawRectangle(rect);
    } else if (ui::ChildWindowsAreOpaque()) {
        // Without a texture the window beneath shows through on GTK; a Windows child window is
        // opaque and would stay black, so it takes its parent's colour.
        dc.SetBrush(wxBrush(GetParent()->GetBackgroundColour()));
        dc.DrawRectangle(rect);
    }
    textEffects = kShadow | (state.focused ? kBold : 0);
    if (state.hover) {
        DrawFrame(dc, rect, state.pushed);
    }
    DrawCaption(dc, rect, state);
}

wxSize CExButton::DoGetBestClientSize() const {
    // Three pixels of frame on each side, one for the pushed offset and two for the copies.
    return GetTextExtent(GetLabelText()) + wxSize(2 * 3 + 1 + 2, 2 * 3 + 1 + 1);
}

void CExButton::DrawFrame(wxDC& dc, const wxRect& rect, bool pushed) const {
    // Outer top-left, outer bottom-right, inner top-left, inner bottom-right; pushed, the bevel
    // turns inward.
    const wxColour& a = pushed ? kMid : kLight;
    const wxColour& b = pushed ? kLight : kMid;
    const wxColour& c = pushed ? kDark : kWhite;
    const wxColour& d = pushed ? kWhite : kDark;
    const int l = rect.GetLeft();
    const int t = rect.GetTop();
    const int r = rect.GetRight() + 1;
    const int bottom = rect.GetBottom() + 1;
    const int w = rect.GetWidth();
    const int h = rect.GetHeight();
    FillSolid(dc, l + 2, t, w - 4, 1, a);
    FillSolid(dc, l, t + 2, 1, h - 4, a);
    FillSolid(dc, l + 2, bottom - 1, w - 4, 1, b);
    FillSolid(dc, r - 1, t + 2, 1, h - 4, b);
    FillSolid(dc, l + 2, t + 1, w - 4, 1, c);
    FillSolid(dc, l + 1, t + 2, 1, h - 4, c);
    FillSolid(dc, l + 2, bottom - 2, w - 4, 1, d);
    FillSolid(dc, r - 2, t + 2, 1, h - 4, d);
    FillSolid(dc, l + 1, t + 1, 1, 1, a);
    FillSolid(dc, r - 2, t + 1, 1, 1, b);
    FillSolid(dc, l + 1, bottom - 2, 1, 1, b);
    FillSolid(dc, r - 2, bottom - 2, 1, 1, d);
}

void CExButton::DrawCaption(wxDC& dc, const wxRect& rect, const State& state) const {
    // The caption's access key ("&R") is shown underlined, as Windows shows it on its buttons.
    wxString caption;
    const int accessKey = wxControl::FindAccelIndex(GetLabel(), &caption);
    dc.SetFont(GetFont());
    const wxRect inner = wxRect(rect).Deflate(3);
    const wxSize extent = dc.GetMultiLineTextExtent(caption);
    wxPoint at = inner.GetTopLeft();
    if (state.pushed) {
        at += wxPoint(1, 1);
    }
    at += wxPoint((inner.GetWidth() - extent.GetWidth()) / 2,
                  (inner.GetHeight() - extent.GetHeight()) / 2);
    // The underline's place: under the key's character, one pixel below the baseline.
    wxRect underline;
    if (accessKey != wxNOT_FOUND) {
        wxCoord height = 0;
        wxCoord descent = 0;
        dc.GetTextExtent(caption, nullptr, &height, &descent);
        underline =
            wxRect(dc.GetTextExtent(caption.Left(accessKey)).GetWidth(), height - descent + 1,
                   dc.GetTextExtent(caption.Mid(accessKey, 1)).GetWidth(), 1);
    }
    const auto draw = [&](const wxPoint& where, const wxColour& colour) {
        dc.SetTextForeground(colour);
        dc.DrawText(caption, where);
        if (!underline.IsEmpty()) {
            FillSolid(dc, where.x + underline.x, where.y + underline.y, underline.width, 1, colour);
        }
    };
    const bool bold = (textEffects & kBold) != 0;
    if ((textEffects & kShadow) != 0) {
        draw(at + wxPoint(1, 1), kWhite);
        if (bold) {
            draw(at + wxPoint(2, 1), kWhite);
        }
    }
    const wxColour& text = state.disabled ? kGrey : kBlack;
    draw(at, text);
    if (bold) {
        draw(at + wxPoint(1, 0), text);
    }
}

void CExButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const State state = CurrentState();
    drawnDisabled = state.disabled;
    Draw(dc, GetClientRect(), state);
}

void CExButton::OnIdle(wxIdleEvent& event) {
    if (drawnDisabled && IsEnabled()) {
        drawnDisabled = false;
        Refresh();
    }
    event.Skip();
}

void CExButton::Redraw() {
    Refresh();
    Update();
}

bool CExButton::Enable(bool enable) {
    if (!enable) {
        mouseDown = false;
        spaceDown = false;
        DropHover();
    }
    if (!wxControl::Enable(enable)) {
        return false;
    }
    Refresh();
    return true;
}

void CExButton::Press() {
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

bool CExButton::Inside(const wxPoint& point) const {
    return GetClientRect().Contains(point);
}

bool CExButton::TakeCapture() {
    if (HasCapture()) {
        return true;
    }
    // Beneath a later window's capture: the toolkit gives it back when that window releases
    // it, and capturing again meanwhile is an error.
    if (inCaptureStack) {
        return false;
    }
    if (wxWindow* holder = wxWindow::GetCapture()) {
        auto* button = dynamic_cast<CExButton*>(holder);
        // Another window is dragging (a scroll bar, a pressed button): the frame goes without it.
        if (button == nullptr || button->mouseDown) {
            return false;
        }
        button->DropHover();
    }
    CaptureMouse();
    inCaptureStack = true;
    return true;
}

void CExButton::ReleaseCapture() {
    if (HasCapture()) {
        ReleaseMouse();
        inCaptureStack = false;
    }
}

void CExButton::DropHover() {
    ReleaseCapture();
    if (hover) {
        SetHover(false);
    }
}

void CExButton::SetHover(bool on) {
    hover = on;
    Redraw();
}

void CExButton::OnMotion(wxMouseEvent& event) {
    event.Skip();
    const bool inside = Inside(event.GetPosition());
    if (mouseDown) {
        // The capture stays until the left button comes up; only the look follows the mouse.
        if (inside != hover) {
            SetHover(inside);
        }
        return;
    }
    // Holding the capture is what lets the button see the move that leaves it.
    if (!inside) {
        ReleaseCapture();
        SetHover(false);
        return;
    }
    if (!hover) {
        TakeCapture();
        SetHover(true);
    }
}

void CExButton::OnLeftDown(wxMouseEvent& event) {
    if (!Inside(event.GetPosition())) {
        PassOnClick(event);
        return;
    }
    if (!IsEnabled()) {
        return;
    }
    TakeCapture();
    mouseDown = true;
    hover = true;
    SetFocus();
    Redraw();
}

void CExButton::PassOnClick(const wxMouseEvent& event) {
    // Seen only through the capture the hover holds: the pointer jumped onto another window with
    // no move in between (a tablet, a remote desktop, a fast hand). The click is that window's;
    // a textured button there takes it as its own.
    const wxPoint screen = ClientToScreen(event.GetPosition());
    DropHover();
    auto* other = dynamic_cast<CExButton*>(wxFindWindowAtPoint(screen));
    if (other == nullptr || other == this) {
        return;
    }
    wxMouseEvent forwarded(event);
    forwarded.SetEventObject(other);
    forwarded.SetPosition(other->ScreenToClient(screen));
    other->ProcessWindowEvent(forwarded);
}

void CExButton::OnLeftUp(wxMouseEvent& event) {
    if (!mouseDown) {
        event.Skip();
        return;
    }
    mouseDown = false;
    const bool clicked = Inside(event.GetPosition());
    // As a platform button does, the capture goes when the button comes up; the next move over
    // the button shows the frame again.
    ReleaseCapture();
    hover = false;
    Redraw();
    if (clicked) {
        Press();
    }
}

void CExButton::OnCaptureChanged(wxMouseCaptureChangedEvent& event) {
    if (event.GetCapturedWindow() != this) {
        hover = false;
        mouseDown = false;
    }
    event.Skip();
}

void CExButton::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The toolkit has already forgotten every capture it kept.
    inCaptureStack = false;
    hover = false;
    mouseDown = false;
}

void CExButton::OnLeave(wxMouseEvent& event) {
    // Seen only without the capture, as when another window held it when the mouse came in.
    if (!mouseDown && !HasCapture()) {
        DropHover();
    }
    event.Skip();
}

void CExButton::OnShow(wxShowEvent& event) {
    if (!event.IsShown()) {
        mouseDown = false;
        spaceDown = false;
        DropHover();
    }
    event.Skip();
}

void CExButton::OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_SPACE:
            // Alt+Space is the window menu's, and Ctrl or Shift with it no press either.
            if (event.HasAnyModifiers()) {
                event.Skip();
                return;
            }
            if (!spaceDown) {
                spaceDown = true;
                Redraw();
            }
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            Press();
            return;
        case WXK_ESCAPE:
            if (!PassKeyToDialog(WXK_ESCAPE)) {
                event.Skip();
            }
            return;
        default:
            event.Skip();
    }
}

bool CExButton::PassKeyToDialog(int key) {
    wxWindow* dialog = wxGetTopLevelParent(this);
    if (dialog == nullptr || dialog == this) {
        return false;
    }
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = key;
    hook.SetEventObject(this);
    return dialog->ProcessWindowEvent(hook);
}

void CExButton::OnKeyUp(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_SPACE || !spaceDown) {
        event.Skip();
        return;
    }
    spaceDown = false;
    Redraw();
    Press();
}

void CExButton::OnFocus(wxFocusEvent& event) {
    if (event.GetEventType() == wxEVT_KILL_FOCUS) {
        spaceDown = false;
    }
    Refresh();
    event.Skip();
}
