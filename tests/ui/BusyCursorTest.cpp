// The window's long waits (planning, the undo, redrawing every row) show the busy cursor from
// their start to their end, and no question is put to the user under it.
#include <wx/checkbox.h>
#include <wx/utils.h>

#include <functional>
#include <ostream>

#include "MainDialogFixture.h"
#include "ui/toolkit/BusyCursor.h"

namespace {

using namespace testing_support;

// One long operation as a test parameter. The start function calls the window's handler directly;
// done only looks at the result, so it can be asked before, during and after the work.
struct Wait {
    const char* name;
    std::function<void(CVeltraneDlg&, FakePrompter&)> start;
    // Whether the work the wait is for has been done.
    std::function<bool(CVeltraneDlg&, const TempFolder&, const FakePrompter&)> done;
};

// What the work had done as a busy cursor came and as it went.
struct Span {
    // The end values stay false until the cursor goes, so a span that is never closed fails the
    // check of busyAtEnd.
    bool doneAtStart = false;
    bool doneAtEnd = false;
    bool busyAtStart = false;
    bool busyAtEnd = false;
};

// GoogleTest finds this by argument-dependent lookup and names the wait in its messages instead of
// dumping the struct's bytes.
void PrintTo(const Wait& wait, std::ostream* out) {
    *out << wait.name;
}

class BusyCursorTest : public MainDialogTest, public testing::WithParamInterface<Wait> {};

TEST_P(BusyCursorTest, TheWaitIsShownByTheBusyCursorFromItsStartToItsEnd) {
    WriteFile(photos / "a.jpg", "a", kFirst);
    WriteFile(photos / "b.jpg", "b", kFirst + 60);
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_EQ(window.ListView().GetCount(), 2);
    // If the work already counted as done, no span could show the change from undone to done.
    ASSERT_FALSE(GetParam().done(window, photos, prompter));

    std::vector<Span> spans;
    // The watcher reports true as the cursor comes and false as it goes. Going completes the
    // newest span, so a coming must have been reported first, or back() would be called on an
    // empty vector. Both reports also read wxIsBusy(), which must hold at either end.
    const ui::ScopedBusyWatcher watcher([&](bool busy) {
        if (busy) {
            spans.push_back({.doneAtStart = GetParam().done(window, photos, prompter),
                             .busyAtStart = wxIsBusy()});
            return;
        }
        spans.back().doneAtEnd = GetParam().done(window, photos, prompter);
        spans.back().busyAtEnd = wxIsBusy();
    });
    bool askedWhileBusy = false;
    // Once true it stays true, so a later question without the cursor can't hide an earlier one
    // under it.
    prompter.whileAsking = [&] { askedWhileBusy = askedWhileBusy || wxIsBusy(); };
    GetParam().start(window, prompter);

    ASSERT_TRUE(GetParam().done(window, photos, prompter));
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(askedWhileBusy);
    bool covered = false;
    for (const Span& span : spans) {
        EXPECT_TRUE(span.busyAtStart && span.busyAtEnd);
        // Several spans are allowed, but one must begin before the work is done and end after it.
        // A cursor that comes only after the work gives true and true, and one that goes too early
        // gives false and false; neither covers it.
        covered = covered || (!span.doneAtStart && span.doneAtEnd);
    }
    EXPECT_TRUE(covered) << spans.size() << " busy spans, none around the work";
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Window, BusyCursorTest,
    testing::Values(Wait{"KeepNameSwitch",
                         [](CVeltraneDlg& window, FakePrompter&) { window.OnToggleKeepName(); },
                         [](CVeltraneDlg& window, const TempFolder&, const FakePrompter&) {
                             return window.ListView().GetRow(0).cells.at(2).text.ends_with(
                                 "_a.jpg");
                         }},
                    Wait{"FullPathSwitch",
                         [](CVeltraneDlg& window, FakePrompter&) {
                             auto* check =
                                 static_cast<wxCheckBox*>(window.FindWindow(ids::kFullPath));
                             // SetValue sends no check box event, so the handler has to be called
                             // by hand afterwards.
                             check->SetValue(!check->GetValue());
                             window.OnToggleFullPath();
                         },
                         [](CVeltraneDlg& window, const TempFolder&, const FakePrompter&) {
                             // Compared whole: a folder in front of the name would make this
                             // false.
                             return window.ListView().GetRow(0).cells.at(2).text ==
                                    "20040123-102334.jpg";
                         }},
                    Wait{"RemovingRows",
                         [](CVeltraneDlg& window, FakePrompter&) { window.OnRemoveRows(false); },
                         [](CVeltraneDlg& window, const TempFolder&, const FakePrompter&) {
                             return window.ListView().GetCount() == 0;
                         }},
                    Wait{"TakingTheRunBack",
                         [](CVeltraneDlg& window, FakePrompter& prompter) {
                             // The answer must be ready before OnOK, which asks within the call.
                             prompter.answers = {ui::Answer::Cancel};
                             window.OnOK();
                         },
                         // Back after the summary: the files had their new names when it was shown.
                         [](CVeltraneDlg&, const TempFolder& photos, const FakePrompter& prompter) {
                             // The file a.jpg exists before the run too, so only a question
                             // already asked tells the restored state from the untouched one.
                             return !prompter.asked.empty() && Exists(photos / "a.jpg");
                         }}),
    [](const testing::TestParamInfo<Wait>& info) { return info.param.name; });

}  // namespace
