// After every message box, dialog, menu and run, the control that had the focus has it again
// (or the run button), so that Enter and Escape keep working without a Tab or a click.

#include "MainDialogFixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <functional>
#include <string>

namespace {

using namespace testing_support;

// Lets the toolkit handle what is pending until done says so, for at most a second.
bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

// What a modal box does to the window's focus: a window of its own takes it, then goes.
void TakeFocusAsABoxDoes() {
    auto* box = new wxFrame(nullptr, wxID_ANY, "box", wxPoint(0, 0), wxSize(120, 60));
    auto* ok = new wxButton(box, wxID_OK, "OK");
    box->Show();
    box->Raise();
    ok->SetFocus();
    WaitUntil([&] { return wxWindow::FindFocus() == ok; });
    box->Destroy();
    wxTheApp->Yield(true);
}

struct FocusCase {
    std::string name;
    int focused;  // the control that has the focus before the command
    int pressed;
    std::function<void(FakePrompter&)> answer;
};

class FocusAfterBoxes : public MainDialogTest, public testing::WithParamInterface<FocusCase> {};

TEST_P(FocusAfterBoxes, TheControlThatHadTheFocusHasItAgain) {
    const FocusCase& given = GetParam();
    WriteFile(photos / "a.jpg", "a", kFirst);
    CVeltraneDlg& window = Open({photos / "a.jpg"});
    window.Raise();
    wxWindow* control = window.FindWindow(given.focused);
    ASSERT_NE(control, nullptr);
    control->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == control; }));
    given.answer(prompter);

    Press(given.pressed);
    ASSERT_TRUE(window.IsShown());
    EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == control; }))
        << "focus on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : -1);
}

INSTANTIATE_TEST_SUITE_P(
    MainDialog, FocusAfterBoxes,
    testing::Values(
        // The summary's Cancel takes the renames back and leaves the window open.
        FocusCase{"SummaryCancel", ids::kRun, ids::kRun,
                  [](FakePrompter& prompter) {
                      prompter.answers = {ui::Answer::Cancel};
                      prompter.whileAsking = TakeFocusAsABoxDoes;
                  }},
        FocusCase{"SettingsCancelled", ids::kSettings, ids::kSettings,
                  [](FakePrompter& prompter) {
                      prompter.onModal.push_back([](wxDialog&) {
                          TakeFocusAsABoxDoes();
                          return static_cast<int>(wxID_CANCEL);
                      });
                  }},
        FocusCase{"FolderChooserCancelled", ids::kSourceBrowse, ids::kSourceBrowse,
                  [](FakePrompter& prompter) { prompter.whileChoosing = TakeFocusAsABoxDoes; }}),
    [](const testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

}  // namespace
