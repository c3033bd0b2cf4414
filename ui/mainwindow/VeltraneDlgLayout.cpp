// The main window's layout on resize: some controls keep their size and stay at a fixed
// distance from the right (and bottom) edge, others stretch to it. The distances are those of
// the layout at 96 dpi and grow with the font, as the controls' places do.
#include <algorithm>
#include <initializer_list>
#include <tuple>

#include <wx/checkbox.h>
#include <wx/statbmp.h>

#include "res/Resources.h"
#include "ui/controls/ExButton.h"
#include "ui/controls/ExStatic.h"
#include "ui/controls/PathChoice.h"
#include "ui/mainwindow/DialogIds.h"
#include "ui/mainwindow/VeltraneDlg.h"

namespace {

struct Rule {
    int id;
    bool stretch;      // else move
    int rightMargin;   // pixels from the right edge of the client area, at 96 dpi
    int bottomMargin;  // pixels from the bottom edge; 0 leaves the vertical alone
};

// At 96 dpi the window's font makes a dialog unit 1.5 pixels wide: 400 units, 600 pixels.
constexpr int kReferenceUnits = 400;
constexpr int kReferencePixels = 600;

// margins of rule in pixels of a font whose kReferenceUnits dialog units are unitsWide pixels.
Rule Scaled(Rule rule, int unitsWide) {
    const auto scale = [unitsWide](int pixels) {
        return (pixels * unitsWide + kReferencePixels / 2) / kReferencePixels;
    };
    rule.rightMargin = scale(rule.rightMargin);
    rule.bottomMargin = scale(rule.bottomMargin);
    return rule;
}

constexpr Rule kRules[] = {
    {ids::kFileList, true, 9, 9},
    {ids::kRun, false, 9, 0},
    {ids::kCancel, false, 87, 0},
    {ids::kSettings, false, 159, 0},
    {ids::kDestinationBrowse, false, 209, 0},
    {ids::kSourceBrowse, false, 209, 0},
    {ids::kDestinationList, true, 254, 0},
    {ids::kSourceList, true, 254, 0},
    {ids::kFullPath, false, 9, 0},
};

// rect with its right (and bottom) edge, exclusive, at the given places.
wxRect Apply(const Rule& rule, wxRect rect, const wxSize& client) {
    const int right = client.GetWidth() - rule.rightMargin;
    const int bottom = client.GetHeight() - rule.bottomMargin;
    if (rule.stretch) {
        rect.SetWidth(right - rect.GetLeft());
        if (rule.bottomMargin > 0) {
            rect.SetHeight(bottom - rect.GetTop());
        }
        return rect;
    }
    rect.SetLeft(right - rect.GetWidth());
    if (rule.bottomMargin > 0) {
        rect.SetTop(bottom - rect.GetHeight());
    }
    return rect;
}

}  // namespace

int CVeltraneDlg::LayoutControls(const wxSize& client) {
    // A minimised window has no client area to lay out; restoring lays it out again.
    if (IsIconized() || client.GetWidth() <= 0 || client.GetHeight() <= 0) {
        return 0;
    }
    const int unitsWide = ConvertDialogToPixels(wxSize(kReferenceUnits, 0)).GetWidth();
    for (const Rule& rule : kRules) {
        wxWindow* control = FindWindow(rule.id);
        if (control == nullptr) {
            continue;
        }
        const wxRect rect = Apply(Scaled(rule, unitsWide), control->GetRect(), client);
        // The toolkit takes no empty control; the left and top edges stay where they were.
        control->SetSize(rect.GetLeft(), rect.GetTop(), std::max(rect.GetWidth(), 1),
                         std::max(rect.GetHeight(), 1));
    }
    const int lost = KeepTopRowApart();
    RedrawAll();
    return lost;
}

int CVeltraneDlg::KeepTopRowApart() {
    const int gap = ConvertDialogToPixels(wxSize(3, 0)).GetWidth();
    // Each control's right edge stays left of limit, which moves on to its left edge.
    const auto keepLeftOf = [](wxWindow& control, int limit) {
        const wxRect rect = control.GetRect();
        const int shift = std::max(0, rect.GetRight() + 1 - limit);
        control.Move(rect.GetLeft() - shift, rect.GetTop());
        return shift;
    };
    int limit = runButton->GetRect().GetLeft() - gap;
    for (wxWindow* button :
         {static_cast<wxWindow*>(cancelButton), static_cast<wxWindow*>(settingsButton)}) {
        keepLeftOf(*button, limit);
        limit = button->GetRect().GetLeft() - gap;
    }
    // The destination's browse button stands beside the check box too.
    const int checkLimit = fullPathCheck->GetRect().GetLeft() - gap;
    int lost = 0;
    for (const auto& [browse, list, browseLimit] :
         {std::tuple(sourceBrowseButton, sourceList, limit),
          std::tuple(destinationBrowseButton, destinationList, std::min(limit, checkLimit))}) {
        keepLeftOf(*browse, browseLimit);
        // The list ends where its browse button begins, as in the layout, however wide the
        // button's caption made it.
        const wxRect rect = list->GetRect();
        const int over = std::max(0, rect.GetRight() + 1 - browse->GetRect().GetLeft());
        list->SetSize(std::max(rect.GetWidth() - over, 1), rect.GetHeight());
        lost = std::max(lost, over);
    }
    return lost;
}

void CVeltraneDlg::OnDensityChanged(wxDPIChangedEvent& event) {
    const int before = density;
    density = ui::DensityAfter(event);
    if (density == before) {
        return;
    }
    backgroundBitmap = ui::AtDensity(res::PaperTexture(), density);
    backgroundBrush = wxBrush(backgroundBitmap);  // where the controls borrow it
    const wxBitmap arrow = ui::AtDensity(res::ArrowBitmap(), density);
    arrowPicture->SetBitmap(arrow);
    // No sizer places the controls: each keeps its place in the layout at the new density, as
    // the fonts the toolkit scaled keep theirs. The toolkit then gives the window the size the
    // system proposes for the new display, which lays the controls out for it.
    const auto scale = [&](int pixels) { return (pixels * density + before / 2) / before; };
    for (wxWindow* child : GetChildren()) {
        if (child->IsTopLevel()) {
            continue;
        }
        const wxRect rect = child->GetRect();
        child->SetSize(scale(rect.GetLeft()), scale(rect.GetTop()), scale(rect.GetWidth()),
                       scale(rect.GetHeight()));
    }
    // The labels and buttons draw their texts themselves, with fonts the toolkit leaves alone.
    for (wxWindow* drawn : std::initializer_list<wxWindow*>{
             sourceLabel, destinationLabel, runButton, cancelButton, settingsButton,
             sourceBrowseButton, destinationBrowseButton}) {
        wxFont font = drawn->GetFont();
        font.SetFractionalPointSize(font.GetFractionalPointSize() * density / before);
        drawn->SetFont(font);
    }
    // A drop-down list is as high as its font makes it.
    for (PathChoice* list : {sourceList, destinationList}) {
        list->SetSize(wxSize(list->GetSize().GetWidth(), list->GetBestSize().GetHeight()));
    }
    arrowPicture->SetSize(arrow.GetSize());
    // A least size kept from a denser display would hold the window larger than the new one
    // (and the toolkit scales it as well): it is the one it was made with, at the new density.
    const auto fromMade = [&](int pixels) {
        return (pixels * density + leastDensity / 2) / leastDensity;
    };
    SetMinClientSize(wxSize(fromMade(leastClient.GetWidth()), fromMade(leastClient.GetHeight())));
    LayoutControls(GetClientSize());
}
