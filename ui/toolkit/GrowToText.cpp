/*
 * Enlarges controls to the best size the toolkit reports, and a window to the extent of its
 * children. Sizes never shrink here, so grow the controls before the window that holds them.
 */
#include "ui/toolkit/GrowToText.h"

#include <algorithm>

#include <wx/window.h>

namespace ui {

void GrowToText(wxWindow& control) {
    const wxSize needed = control.GetBestSize();
    const wxSize given = control.GetSize();
    const wxSize size(std::max(given.GetWidth(), needed.GetWidth()),
                      std::max(given.GetHeight(), needed.GetHeight()));
    if (size != given) {
        control.SetSize(size);
    }
}

void WidenToText(wxWindow& button) {
    const int needed = button.GetBestSize().GetWidth();
    if (needed > button.GetSize().GetWidth()) {
        button.SetSize(wxSize(needed, button.GetSize().GetHeight()));
    }
}

void GrowToChildren(wxWindow& window, int margin) {
    wxSize client = window.GetClientSize();
    for (const wxWindow* child : window.GetChildren()) {
        // A dialog owned by the window is also its child, but takes no room in the client area.
        if (child->IsTopLevel()) {
            continue;
        }
        const wxRect rect = child->GetRect();
        // GetRight is the last pixel inside: x 10 and width 50 give 59, so a margin of 8 needs 59
        // + 1 + 8 = 68.
        client.SetWidth(std::max(client.GetWidth(), rect.GetRight() + 1 + margin));
        client.SetHeight(std::max(client.GetHeight(), rect.GetBottom() + 1 + margin));
    }
    if (client != window.GetClientSize()) {
        window.SetClientSize(client);
    }
}

}  // namespace ui
