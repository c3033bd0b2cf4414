#include "ui/toolkit/DialogEnd.h"

#include <wx/dialog.h>

#include <cwctype>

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

namespace {

// The enabled textured button inside window whose caption marks key as its access key ("&R"
// for R), or null. The program draws these buttons itself, so no toolkit knows their keys.
wxWindow* AccessKeyButton(wxWindow& window, int key) {
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled()) {
            continue;
        }
        if (dynamic_cast<EnterAwareControl*>(child) != nullptr) {
            const wxString label = child->GetLabel();
            wxString shown;
            const int index = wxControl::FindAccelIndex(label, &shown);
            if (index != wxNOT_FOUND && static_cast<int>(std::towupper(
                                            static_cast<wint_t>(shown[index].GetValue()))) == key) {
                return child;
            }
        }
        if (wxWindow* found = AccessKeyButton(*child, key)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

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
        if (event.GetModifiers() == wxMOD_ALT && key > ' ' && key < WXK_DELETE) {
            wxWindow* button = AccessKeyButton(dialog, key);
            if (button == nullptr) {
                event.Skip();
                return;
            }
            const int id = button->GetId();
            dialog.CallAfter([&dialog, id] { PressButton(dialog, id); });
            return;
        }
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
