/*
 * Drives the progress window through real toolkit widgets and checks what a user would see: gauge
 * value, row count, message line, title and abort button. Setters only need to store state, so the
 * tests call SetSubProgress before reading widgets. The abort tests queue a click, then poll
 * IsAborted in a loop until the window handles it, with a scripted prompter answering the question
 * that follows. Widgets are found by the numeric ids 1030 for the gauge and 1033 for the message
 * line.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <thread>
#include <utility>

#include "tests/support/window/FakePrompter.h"
#include "ui/dialogs/ProgressBar.h"
#include "ui/toolkit/WxText.h"

namespace {

using testing_support::FakePrompter;

struct PositionCase {
    float fraction;
    int position;
};

// GoogleTest finds this overload through the struct's namespace and uses it to name the failing
// case, such as "0.5 -> 500".
void PrintTo(const PositionCase& value, std::ostream* out) {
    *out << value.fraction << " -> " << value.position;
}

class ProgressPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(ProgressPosition, IsTheFractionOfAThousandTruncated) {
    ProgressBar progress;
    progress.Open("t");
    progress.SetProgress(GetParam().fraction);
    EXPECT_EQ(progress.Position(), GetParam().position);
    progress.SetSubProgress(0.0f);  // shows the stored state at once
    auto* bar = dynamic_cast<wxGauge*>(progress.Window()->FindWindow(1030));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRange(), 1000);
    EXPECT_EQ(bar->GetValue(), GetParam().position);
    progress.Close();
}

// The 0.7f case pins the precision of the multiplication. The nearest float is just under 0.7, so
// the exact product is about 699.99999 and truncates to 699, while a product rounded to float
// would become 700.
INSTANTIATE_TEST_SUITE_P(ProgressBar, ProgressPosition,
                         testing::Values(PositionCase{1.0f, 1000}, PositionCase{0.5f, 500},
                                         PositionCase{0.0f, 0}, PositionCase{1.0f / 3, 333},
                                         PositionCase{0.7f, 699}));

// Beside the bar the window counts the rows done, as the tool does (258/400), in full.
TEST(ProgressBar, CountsTheRowsDoneBesideTheBar) {
    ProgressBar progress;
    progress.SetTotal(20000);
    progress.Open("t");
    auto* bar = progress.Window()->FindWindow(1030);
    wxStaticText* shown = nullptr;
    // The count label is recognised as the static text that is not the message line. If several
    // matched, the last would be kept.
    for (wxWindow* child : progress.Window()->GetChildren()) {
        auto* text = dynamic_cast<wxStaticText*>(child);
        if (text != nullptr && text->GetId() != 1033) {
            shown = text;
        }
    }
    ASSERT_NE(shown, nullptr);
    for (const auto& [done, text] : {std::pair{1, "1 / 20000"}, std::pair{258, "258 / 20000"},
                                     std::pair{20000, "20000 / 20000"}}) {
        // The count cannot be derived from the gauge position: 258 of 20000 is 0.0129, which is
        // position 12 of 1000, and that would give back only 240 rows.
        progress.SetProgress(static_cast<float>(static_cast<double>(done) / 20000));
        progress.SetSubProgress(0.0f);  // shows the stored state at once
        EXPECT_EQ(ui::FromWx(shown->GetLabel()), text);
        // The label must be wide enough for its text, or the longest count, "20000 / 20000", would
        // be cut off.
        EXPECT_LE(shown->GetTextExtent(shown->GetLabel()).GetWidth(), shown->GetSize().GetWidth());
        EXPECT_GE(shown->GetPosition().x, bar->GetRect().GetRight()) << "beside the bar";
    }
    progress.Close();
}

TEST(ProgressBar, OpenOnAnOpenWindowOnlyRetitlesItAndCloseWithoutOneDoesNothing) {
    ProgressBar progress;
    progress.Close();
    EXPECT_FALSE(progress.IsOpen());
    progress.Open("first");
    wxDialog* window = progress.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    progress.Open("Veltrane 実行中");
    EXPECT_EQ(progress.Window(), window);
    EXPECT_EQ(window->GetTitle(), ui::ToWx("Veltrane 実行中"));
    progress.Close();
    EXPECT_FALSE(progress.IsOpen());
    // Reads the dialog through the old pointer, so the object must still exist right after Close.
    EXPECT_FALSE(window->IsShown());
    progress.Close();
    EXPECT_FALSE(progress.IsOpen());
}

// Clicks "中断" the way a user does: the click waits in the queue until the run lets the
// window's events through.
void ClickAbortLater(ProgressBar& progress) {
    auto* abort = dynamic_cast<wxButton*>(progress.Window()->FindWindow(wxID_CANCEL));
    // A failed ASSERT returns only from this helper; the calling test carries on.
    ASSERT_NE(abort, nullptr);
    EXPECT_EQ(abort->GetLabel(), ui::ToWx("中断"));
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(abort);
    // The queue keeps its own copy of the event, so the local one may go out of scope here.
    abort->GetEventHandler()->AddPendingEvent(click);
}

// Calls IsAborted as a run does, step after step, long enough for the window's turn to come.
bool RunSteps(ProgressBar& progress) {
    bool aborted = false;
    // Three refresh intervals leave room for at least one window update even if the first steps
    // fall just after one.
    const auto end = std::chrono::steady_clock::now() + 3 * ProgressBar::kRefreshInterval;
    for (int step = 0; std::chrono::steady_clock::now() < end; ++step) {
        progress.SetProgress(static_cast<float>(step % 1000) / 1000);
        // Keeps only the latest answer, so a flag that was set and then cleared again would show
        // up as false.
        aborted = progress.IsAborted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return aborted;
}

TEST(ProgressBar, AClickOnAbortDuringARunIsAskedAndAYesStopsTheRun) {
    FakePrompter prompter({ui::Answer::Yes});
    ui::ScopedPrompter scoped(prompter);
    ProgressBar progress;
    progress.Open("Veltrane 実行中");
    ClickAbortLater(progress);
    EXPECT_TRUE(RunSteps(progress));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "処理を中断しますか？");
    EXPECT_EQ(prompter.asked[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(progress.Window()->IsShown());

    // The flag outlives the window until the next Open.
    progress.Close();
    EXPECT_TRUE(progress.IsAborted());
    progress.Open("again");
    EXPECT_FALSE(progress.IsAborted());
    progress.Close();
}

TEST(ProgressBar, NoKeepsTheRunGoingAndNoAfterYesLeavesTheFlagSet) {
    // The answers are used up in order, one for each click. The third click is still asked about,
    // but its No does not take back the earlier Yes.
    FakePrompter prompter({ui::Answer::No, ui::Answer::Yes, ui::Answer::No});
    ui::ScopedPrompter scoped(prompter);
    ProgressBar progress;
    progress.Open("t");
    ClickAbortLater(progress);
    EXPECT_FALSE(RunSteps(progress));
    ClickAbortLater(progress);
    EXPECT_TRUE(RunSteps(progress));
    ClickAbortLater(progress);
    EXPECT_TRUE(RunSteps(progress));
    EXPECT_EQ(prompter.asked.size(), 3u);
    EXPECT_TRUE(progress.IsOpen());
    progress.Close();
}

TEST(ProgressBar, TheMessageLineShowsTheLatestMessage) {
    ProgressBar progress;
    progress.Open("t");
    progress.SetMessage("/p/a.jpgをリネーム中");
    // The sub message is set last, yet must not replace the main message in the label.
    progress.SetSubMessage("not shown");
    progress.SetSubProgress(0.0f);
    wxWindow* label = progress.Window()->FindWindow(1033);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), ui::ToWx("/p/a.jpgをリネーム中"));
    progress.Close();
}

}  // namespace
