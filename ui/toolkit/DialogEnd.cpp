#include "ui/toolkit/DialogEnd.h"

#include <wx/dialog.h>

#include "ui/toolkit/EnterAwareControl.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace ui {

void EndDialogWith(wxDialog& dialog, int result) {
    if (dialog.IsModal()) {
        dialog.EndModal(result);
        return;
    }
    dialog.SetReturnCode(result);
    dialog.Hide();
}

bool PressButton(wxDialog& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    if (button == nullptr || !button->IsEnabled()) {
        return false;
    }
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

void BindDialogKeys(wxDialog& dialog, int okId, int cancelId) {
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog, okId, cancelId](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
#ifdef __WXMSW__
        if (key == WXK_SPACE && event.GetModifiers() == wxMOD_ALT) {
            // The window menu, whatever has the focus: a focused control would take the Space.
            ::PostMessage(static_cast<HWND>(dialog.GetHWND()), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
            return;
        }
#endif
        const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
        if (key != WXK_ESCAPE && !enter) {
            event.Skip();
            return;
        }
        int id = cancelId;
        if (enter) {
            // Enter presses a focused textured button. It is pressed from here because Windows'
            // dialog manager takes Enter away before a control that is no system button sees it.
            // (A textured button is such a control; the toolkit knows no control of its own.)
            const auto* focused = dynamic_cast<EnterAwareControl*>(wxWindow::FindFocus());
            id = focused != nullptr ? focused->GetId() : okId;
        }
        // Pressed once the key has left the queue: on Windows this event comes from a keyboard
        // hook while the key is still queued, and a window opened by the press (the progress
        // window, a message box) would take the same key again.
        dialog.CallAfter([&dialog, id] { PressButton(dialog, id); });
    });
}

}  // namespace ui
