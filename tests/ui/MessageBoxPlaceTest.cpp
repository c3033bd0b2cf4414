// A message box opens centred on the window it speaks for, not at the window's corner, where
// Windows puts a box whose owner did not ask for the centre.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "ui/toolkit/Prompter.h"

#ifdef __WXMSW__
#include <windows.h>
#endif

namespace {

#ifdef __WXMSW__

// The visible dialog of this thread, once the box has opened.
HWND FindOpenBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST(MessageBoxPlace, TheBoxIsCentredOnItsWindow) {
    auto* window = new wxFrame(nullptr, wxID_ANY, "window", wxPoint(120, 80), wxSize(900, 700));
    window->Show();
    wxTheApp->SetTopWindow(window);
    wxTheApp->Yield(true);

    RECT box = {};
    bool seen = false;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        HWND open = FindOpenBox();
        if (open == nullptr || seen) {
            return;
        }
        GetWindowRect(open, &box);
        seen = true;
        PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    look.Start(50);
    (void)ui::Prompter().MessageBox("centred?", ui::Buttons::Ok, ui::Icon::Information);
    look.Stop();

    ASSERT_TRUE(seen);
    const wxRect owner = window->GetScreenRect();
    const wxPoint ownerCentre(owner.x + owner.width / 2, owner.y + owner.height / 2);
    const wxPoint boxCentre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_NEAR(boxCentre.x, ownerCentre.x, 8) << box.left << "," << box.top;
    EXPECT_NEAR(boxCentre.y, ownerCentre.y, 8) << box.left << "," << box.top;
    window->Destroy();
    wxTheApp->Yield(true);
}

#endif

}  // namespace
