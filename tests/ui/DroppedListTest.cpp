// The source and destination lists while dropped down: the lines under the user's keys stay as
// they are until the list closes up, and what the box shows then is what the run does. The lists
// are dropped down and picked from with real keys.
#include <wx/uiaction.h>

#include "MainDialogFixture.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace {

using namespace testing_support;

std::vector<std::string> Lines(const wxChoice& list) {
    std::vector<std::string> lines;
    for (unsigned int i = 0; i < list.GetCount(); ++i) {
        lines.push_back(ui::FromWx(list.GetString(i)));
    }
    return lines;
}

class DroppedList : public MainDialogTest {
protected:
    // A folder whose photo is copied to a remembered destination.
    DroppedList() {
        WriteFile(TablePath(), "\nDestDir," + destination.Path() + "\nDirMap," + photos.Path() +
                                   "," + destination.Path() + "\n");
        WriteFile(photos / "a.jpg", "a", kFirst);
    }

    // Drops list down with its key (Alt+Down, on both platforms) and waits until it is down.
    void DropDown(PathChoice& list) {
        dialog->Raise();
#ifdef __WXMSW__
        // The system's input goes to the foreground window only.
        ::SetForegroundWindow(static_cast<HWND>(dialog->GetHWND()));
#endif
        list.SetFocus();
        SettleInput();
        keys.Char(WXK_DOWN, wxMOD_ALT);
        for (int i = 0; i < 100 && !list.DroppedDown(); ++i) {
            SettleInput();
        }
        ASSERT_TRUE(list.DroppedDown()) << "the list did not drop down";
    }

    void CloseUp(PathChoice& list, int key) {
        keys.Char(key);
        for (int i = 0; i < 100 && list.DroppedDown(); ++i) {
            SettleInput();
        }
        SettleInput();
        ASSERT_FALSE(list.DroppedDown()) << "the list did not close up";
    }

    TempFolder destination;
    TempFolder others;
    wxUIActionSimulator keys;
};

// A plan made again while the destination list is down (here files dropped on the window) keeps
// the lines and the line chosen the user is looking at; once the list closes up it shows the new
// plan's, and the run does what the box shows.
TEST_F(DroppedList, APlanMadeWhileTheListIsDownShowsOnceItClosesUp) {
    WriteFile(others / "b.jpg", "b", kFirst + 60);
    CVeltraneDlg& window = Open({photos / "a.jpg"});
    PathChoice& list = window.DestinationList();
    ASSERT_EQ(list.GetSelection(), 1);
    ASSERT_EQ(Cell(0, 1), "*COPY*");
    const std::vector<std::string> before = Lines(list);
    ASSERT_NO_FATAL_FAILURE(DropDown(list));

    // The files of two folders are renamed in place: "リネームのみ" is the plan's line.
    window.AddDroppedFiles({others / "b.jpg"});
    ASSERT_FALSE(window.Model().copyMode);
    EXPECT_EQ(Lines(list), before);
    EXPECT_EQ(list.GetSelection(), 1) << "the line under the keys changed while the list was down";

    ASSERT_NO_FATAL_FAILURE(CloseUp(list, WXK_ESCAPE));
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(list.SelectedItem(), 0);
    EXPECT_EQ(Cell(0, 1), "RENAME");
    window.OnOK();
    EXPECT_FALSE(window.Model().copyMode);
    EXPECT_TRUE(Exists(photos / "20040123-102334.jpg"));
    EXPECT_FALSE(Exists(destination / "20040123-102334.jpg"));
}

// The destination chosen with the keys while the list is down (arrow, Enter): the plan is made
// for it, and the list, closed, shows it; a second drop and Escape change nothing.
TEST_F(DroppedList, ADestinationPickedWithTheKeysIsWhatTheBoxShowsAndTheRunDoes) {
    CVeltraneDlg& window = Open({photos / "a.jpg"});
    PathChoice& list = window.DestinationList();
    ASSERT_EQ(list.GetSelection(), 1);
    ASSERT_NO_FATAL_FAILURE(DropDown(list));
    keys.Char(WXK_UP);
    SettleInput();
    ASSERT_NO_FATAL_FAILURE(CloseUp(list, WXK_RETURN));
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_FALSE(window.Model().copyMode);
    EXPECT_EQ(Cell(0, 1), "RENAME");

    ASSERT_NO_FATAL_FAILURE(DropDown(list));
    ASSERT_NO_FATAL_FAILURE(CloseUp(list, WXK_ESCAPE));
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(Cell(0, 1), "RENAME");
    window.OnOK();
    EXPECT_TRUE(Exists(photos / "20040123-102334.jpg"));
    EXPECT_FALSE(Exists(destination / "20040123-102334.jpg"));
}

}  // namespace
