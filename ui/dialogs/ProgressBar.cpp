#include "ui/dialogs/ProgressBar.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "ui/toolkit/GrowToText.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

namespace {

wxRect DialogRect(wxWindow& window, int x, int y, int width, int height) {
    return wxRect(window.ConvertDialogToPixels(wxPoint(x, y)),
                  window.ConvertDialogToPixels(wxSize(width, height)));
}

}  // namespace

ProgressBar::~ProgressBar() {
    // The window's handlers point at this object, so the window goes with it.
    if (window != nullptr) {
        window->Destroy();
    }
}

void ProgressBar::CreateWindow() {
    // Owned by the main window, it stays in front of it, also when the disabled main window
    // is clicked or the abort question closes.
    window = new wxDialog(owner, wxID_ANY, "Dialog", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    window->SetClientSize(window->ConvertDialogToPixels(wxSize(316, 49)));
    const wxRect labelRect = DialogRect(*window, 9, 4, 300, 8);
    label = new wxStaticText(window, 1033, ui::ToWx(message), labelRect.GetPosition(),
                             labelRect.GetSize(), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    // The bar leaves room at its right for the count of rows done, "12345 / 20000".
    const wxRect barRect = DialogRect(*window, 7, 15, 238, 14);
    bar = new wxGauge(window, 1030, kRange, barRect.GetPosition(), barRect.GetSize());
    const wxRect countRect = DialogRect(*window, 247, 21, 62, 8);
    count = new wxStaticText(window, wxID_ANY, wxString(), countRect.GetPosition(),
                             countRect.GetSize(), wxST_NO_AUTORESIZE | wxALIGN_RIGHT);
    const wxRect buttonRect = DialogRect(*window, 259, 33, 50, 13);
    auto* abort = new wxButton(window, wxID_CANCEL, ui::ToWx(ui::texts::AbortButton()),
                               buttonRect.GetPosition(), buttonRect.GetSize());
    ui::WidenToText(*abort);
    abort->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAbortRequested(); });
    window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (!event.CanVeto()) {
            event.Skip();
            return;
        }
        event.Veto();
        OnAbortRequested();
    });
    window->CentreOnParent();
}

void ProgressBar::Open(const std::string& title) {
    if (window == nullptr) {
        CreateWindow();
    }
    window->Show();
    window->SetTitle(ui::ToWx(title));
    aborted = false;
    done = 0;
    count->SetLabel(CountText());
    // The window gets its first turn one interval on: a short run never waits for it.
    lastRefresh = std::chrono::steady_clock::now();
}

void ProgressBar::Close() {
    if (IsOpen()) {
        window->Hide();
    }
}

bool ProgressBar::IsOpen() const {
    return window != nullptr && window->IsShown();
}

void ProgressBar::SetMessage(const std::string& text) {
    message = text;
    RefreshWhenDue();
}

void ProgressBar::SetProgress(float fraction) {
    position = static_cast<int>(static_cast<long double>(fraction) * kRange);
    done = static_cast<int>(static_cast<double>(fraction) * total + 0.5);
    RefreshWhenDue();
}

void ProgressBar::SetSubProgress(float) {
    Refresh();
}

bool ProgressBar::IsAborted() {
    // A due refresh may handle a waiting click, so a Yes given there is already in the flag
    // returned below.
    RefreshWhenDue();
    return aborted;
}

void ProgressBar::OnAbortRequested() {
    // A second click while the question is up must not stack a second question.
    if (asking) {
        return;
    }
    asking = true;
    const ui::Answer answer = ui::Prompter().MessageBox(ui::texts::AbortQuestion(),
                                                        ui::Buttons::YesNo, ui::Icon::Question);
    asking = false;
    if (answer == ui::Answer::Yes) {
        aborted = true;
    }
}

std::string ProgressBar::CountText() const {
    return total > 0 ? std::to_string(done) + " / " + std::to_string(total) : std::string();
}

void ProgressBar::RefreshWhenDue() {
    if (!IsOpen() || asking) {
        return;
    }
    if (std::chrono::steady_clock::now() - lastRefresh >= kRefreshInterval) {
        Refresh();
    }
}

void ProgressBar::Refresh() {
    if (!IsOpen()) {
        return;
    }
    lastRefresh = std::chrono::steady_clock::now();
    bar->SetValue(position);
    label->SetLabel(ui::ToWx(message));
    count->SetLabel(CountText());
    if (wxTheApp != nullptr) {
        wxTheApp->Yield(true);
    }
}
