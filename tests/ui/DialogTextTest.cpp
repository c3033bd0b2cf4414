// Every dialog of the program, opened at the font resolutions of common desktops in each language
// it speaks: each text has the room the toolkit needs to draw it whole (the longer English ones
// too), and the toolkit has nothing to complain of.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>

#include "MainDialogFixture.h"
#include "run/RunTexts.h"
#include "tests/support/ScopedCatalogue.h"
#include "tests/support/window/GtkSettings.h"
#include "ui/controls/ExButton.h"
#include "ui/controls/ExStatic.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/ConfigDialog.h"
#include "ui/dialogs/ProgressBar.h"

namespace {

using namespace testing_support;

// Lets the toolkit show, size and draw what was just shown.
void Settle() {
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

bool ShowsText(const wxWindow& control) {
    return dynamic_cast<const wxStaticText*>(&control) != nullptr ||
           dynamic_cast<const wxCheckBox*>(&control) != nullptr ||
           dynamic_cast<const wxRadioButton*>(&control) != nullptr ||
           dynamic_cast<const wxButton*>(&control) != nullptr ||
           dynamic_cast<const CExStatic*>(&control) != nullptr ||
           dynamic_cast<const CExButton*>(&control) != nullptr;
}

// Every control of window that shows a text is at least as large as its text needs, and the
// toolkit complained of nothing since the last look.
void ExpectTextsWhole(wxWindow& window, ToolkitWarnings& warnings) {
    int checked = 0;
    for (wxWindow* control : window.GetChildren()) {
        // A drop-down of choices shows its chosen one, as wide as the longest. (The main
        // window's lists of paths stretch with the window instead.)
        const auto* choice = dynamic_cast<const PathChoice*>(control) == nullptr
                                 ? dynamic_cast<const wxChoice*>(control)
                                 : nullptr;
        const bool hasText = choice != nullptr
                                 ? choice->GetCount() > 0
                                 : ShowsText(*control) && !control->GetLabel().empty();
        if (!hasText) {
            continue;
        }
        control->InvalidateBestSize();
        const wxSize needed = control->GetBestSize();
        const wxSize given = control->GetSize();
        const std::string named = choice != nullptr && choice->GetCount() > 0
                                      ? choice->GetString(0).utf8_string()
                                      : control->GetLabel().utf8_string();
        EXPECT_GE(given.GetWidth(), needed.GetWidth()) << named;
        // A push button's best height holds the theme's padding as well as its caption.
        if (dynamic_cast<const wxButton*>(control) == nullptr) {
            EXPECT_GE(given.GetHeight(), needed.GetHeight()) << named;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << window.GetLabel().utf8_string();
    for (const std::string& message : warnings.Messages()) {
        ADD_FAILURE() << window.GetLabel().utf8_string() << ": " << message;
    }
    warnings.Clear();
}

// With VELTRANE_SCREENSHOTS naming a folder and VELTRANE_FRAMEBUFFER the screen's XWD file (Xvfb's
// -fbdir), window as the screen shows it is kept there as name.png (by ImageMagick's convert), for
// a person to look at.
void KeepScreenshot(wxWindow& window, const std::string& name) {
    const char* folder = std::getenv("VELTRANE_SCREENSHOTS");
    const char* framebuffer = std::getenv("VELTRANE_FRAMEBUFFER");
    if (folder == nullptr || framebuffer == nullptr) {
        return;
    }
    window.Raise();
    window.Refresh();
    window.Update();
    Settle();
    const wxRect shown = window.GetScreenRect();
    const std::string command = "convert 'xwd:" + std::string(framebuffer) + "' -crop " +
                                std::to_string(shown.width) + "x" + std::to_string(shown.height) +
                                "+" + std::to_string(shown.x) + "+" + std::to_string(shown.y) +
                                " '" + folder + "/" + name + ".png'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The texts' language: the keys' own (Japanese), or the English catalogue's.
enum class Language { Japanese, English };

class DialogText : public MainDialogTest,
                   public testing::WithParamInterface<std::tuple<int, Language>> {
protected:
    DialogText() {
        if (std::get<1>(GetParam()) == Language::English) {
            language.emplace(kEnglishCatalogue);
        }
    }
    static int Dpi() { return std::get<0>(GetParam()); }

    std::optional<ScopedCatalogue> language;
};

TEST_P(DialogText, EachDialogShowsItsTextsWholeWithoutAToolkitWarning) {
    // Windows of earlier tests go first: only this test's windows are looked at.
    Settle();
    ScopedFontResolution resolution(Dpi());
    ToolkitWarnings warnings;
    CVeltraneDlg& window = Open({});
    Settle();
    ExpectTextsWhole(window, warnings);

    CConfigDialog settings(&window, &window.BackgroundBrush());
    settings.naming = {NameFormat::DayNumber, "trip_", "", 0, DateFolders::YearMonthDay};
    settings.keepOldName = 1;
    settings.Show();
    Settle();
    ExpectTextsWhole(settings, warnings);
    KeepScreenshot(settings, "settings-" + std::to_string(Dpi()) + (language ? "-en" : "-ja"));
    settings.Hide();

    CAboutDlg about(&window);
    about.Show();
    Settle();
    ExpectTextsWhole(about, warnings);
    about.Hide();

    ProgressBar* progress = &window.Progress();
    progress->Open(texts::RunTitle());
    progress->SetMessage("/photos/IMG_0001.JPG");
    Settle();
    ExpectTextsWhole(*progress->Window(), warnings);
    progress->Close();
}

// The lists stand right of the labels: where a label has grown past their place, they begin
// after it.
TEST_P(DialogText, TheLabelsEndBeforeTheListsBegin) {
    Settle();
    ScopedFontResolution resolution(Dpi());
    CVeltraneDlg& window = Open({});
    Settle();
    for (const auto& [labelId, listId] :
         {std::pair(ids::kSourceLabel, ids::kSourceList),
          std::pair(ids::kDestinationLabel, ids::kDestinationList)}) {
        const wxRect label = window.FindWindow(labelId)->GetRect();
        const wxRect list = window.FindWindow(listId)->GetRect();
        EXPECT_LT(label.GetRight(), list.GetLeft()) << window.FindWindow(labelId)->GetLabel();
        EXPECT_GT(list.GetWidth(), label.GetWidth());
    }
}

// In the settings, the fields stand right of their labels, and no two controls overlap.
TEST_P(DialogText, TheSettingsFieldsBeginAfterTheirLabels) {
    Settle();
    ScopedFontResolution resolution(Dpi());
    CVeltraneDlg& window = Open({});
    CConfigDialog settings(&window, &window.BackgroundBrush());
    settings.Show();
    Settle();
    for (const auto& [labelId, fieldId] :
         {std::pair(1019, 1015), std::pair(1021, 1016), std::pair(1022, 1017)}) {
        const wxRect label = settings.FindWindow(labelId)->GetRect();
        const wxRect field = settings.FindWindow(fieldId)->GetRect();
        EXPECT_LT(label.GetRight(), field.GetLeft()) << settings.FindWindow(labelId)->GetLabel();
    }
    for (const wxWindow* control : settings.GetChildren()) {
        for (const wxWindow* other : settings.GetChildren()) {
            if (control != other && control->IsShown() && other->IsShown() &&
                !control->GetLabel().empty() && !other->GetLabel().empty()) {
                EXPECT_FALSE(control->GetRect().Intersects(other->GetRect()))
                    << control->GetLabel().utf8_string() << " and "
                    << other->GetLabel().utf8_string();
            }
        }
    }
    settings.Hide();
}

// Resizing keeps the check box and the buttons clear of each other and of every other control:
// the margins they keep from the right edge grow with the font, as their places did.
TEST_P(DialogText, TheCheckBoxAndTheButtonsOverlapNothingOnceTheWindowIsResized) {
    Settle();
    ScopedFontResolution resolution(Dpi());
    CVeltraneDlg& window = Open({});
    Settle();
    const int looked[] = {ids::kFullPath, ids::kRun,          ids::kCancel,
                          ids::kSettings, ids::kSourceBrowse, ids::kDestinationBrowse};
    const wxSize start = window.GetClientSize();
    for (const wxSize& size : {start + wxSize(100, 50), start}) {
        window.SetClientSize(size);
        Settle();
        for (const int id : looked) {
            const wxWindow& control = *window.FindWindow(id);
            for (const wxWindow* other : window.GetChildren()) {
                // The browse buttons meet the lists' ends, as the layout places them.
                const bool list =
                    other->GetId() == ids::kSourceList || other->GetId() == ids::kDestinationList;
                if (other == &control || other->IsTopLevel() || (list && id != ids::kFullPath)) {
                    continue;
                }
                EXPECT_FALSE(control.GetRect().Intersects(other->GetRect()))
                    << control.GetLabel().utf8_string() << " and "
                    << other->GetLabel().utf8_string() << " (" << other->GetId() << ") at "
                    << size.GetWidth() << "x" << size.GetHeight();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogText,
                         testing::Combine(testing::Values(96, 100, 120, 144),
                                          testing::Values(Language::Japanese, Language::English)),
                         [](const testing::TestParamInfo<std::tuple<int, Language>>& info) {
                             return "At" + std::to_string(std::get<0>(info.param)) + "Dpi" +
                                    (std::get<1>(info.param) == Language::English ? "InEnglish"
                                                                                  : "");
                         });

}  // namespace
