/*
 * Drives the main dialog as a user would, with buttons, lists, menus, keys, dropped files and the
 * settings dialog, and checks the plan that results. A test writes its files, remembered table and
 * profile values first, because Open builds the first plan from them. Boxes, menus, choosers and
 * modal dialogs go to a fake prompter, so their answers must be queued before the press that asks
 * for them; a chooser with no folder queued counts as cancelled. The outcome is read from the list
 * rows, the model, the profile and, after the dialog is closed, the table file.
 */
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "MainDialogFixture.h"
#include "plan/Texts.h"
#include "tests/support/NativeFiles.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/ScopedVariable.h"
#ifdef VELTRANE_TESTS_HAVE_PHOTOS
#include "tests/support/photos/Photos.h"
#endif
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/ClockShiftField.h"
#include "ui/dialogs/ConfigDialog.h"
#include "ui/dialogs/NamingControls.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

namespace {

using namespace testing_support;

// Shares the ways to make photos, open the list's menu and answer the settings dialog. The queued
// answers belong to the fixture's prompter, so a helper must run before the command that uses its
// answer.
class MainDialogCommands : public MainDialogTest {
protected:
    // Three photos a minute apart in the photo folder.
    void ThreePhotos() {
        // A file modified at kFirst is planned as 20040123-102334, so these three become 102334,
        // 102434 and 102534 on that day: three different names in the order a, b, c.
        WriteFile(photos / "a.jpg", "a", kFirst);
        WriteFile(photos / "b.jpg", "b", kFirst + 60);
        WriteFile(photos / "c.jpg", "c", kFirst + 120);
    }

    // Takes a point in the list's own client coordinates and sends the press straight to the
    // list's handler, so the menu has been opened and answered when the call returns.
    void RightClickOnList(wxPoint at) {
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(at);
        press.SetEventObject(&dialog->FileList());
        dialog->FileList().GetEventHandler()->ProcessEvent(press);
    }

    // Opens the context menu on the list and chooses id.
    void ChooseFromMenu(int id) {
        // Queued before the click, because the menu is answered while the click is being handled.
        prompter.menuChoices.push_back(id);
        RightClickOnList(wxPoint(20, 5));
    }

    // Answers the next settings dialog: sets its check boxes and presses button.
    void AnswerSettings(bool keepOldName, bool recursive, int button, bool captureTime = false) {
        // The answer runs later, inside the command that opens the dialog, when this function has
        // returned; it therefore copies its parameters instead of referring to them.
        prompter.onModal.push_back([=](wxDialog& shown) {
            // InitDialog loads the dialog's members into its controls, so it has to come before
            // the boxes are set or it would overwrite them.
            shown.InitDialog();
            static_cast<wxCheckBox*>(shown.FindWindow(CConfigDialog::kKeepOldNameId))
                ->SetValue(keepOldName);
            static_cast<wxCheckBox*>(shown.FindWindow(CConfigDialog::kRecursiveSearchId))
                ->SetValue(recursive);
            static_cast<wxCheckBox*>(shown.FindWindow(CConfigDialog::kUseCaptureTimeId))
                ->SetValue(captureTime);
            ui::PressButton(shown, button);
            return shown.GetReturnCode();
        });
    }
};

// The chosen folder has a slash at its end and the list item has none. Both folders stay in the
// source list, but the plan holds the files of the selected one: x.jpg alone after the first
// choice, the three photos after the second.
TEST_F(MainDialogCommands, BrowsingForASourceAddsTheFolderOnceAndPlansItAlone) {
    ThreePhotos();
    TempFolder other;
    WriteFile(other / "x.jpg", "x", kFirst);
    CVeltraneDlg& window = Open({photos.Path()});

    prompter.folders = {other.Path() + "/"};
    Press(ids::kSourceBrowse);
    ASSERT_EQ(prompter.folderQuestions.size(), 1u);
    EXPECT_EQ(prompter.folderQuestions[0].title, "フォルダを選んでください");
    EXPECT_EQ(prompter.folderQuestions[0].startFolder, photos.Path());
    EXPECT_EQ(Texts(window.SourceList()), (std::vector<std::string>{photos.Path(), other.Path()}));
    EXPECT_EQ(window.SourceList().SelectedItem(), 1);
    EXPECT_EQ(Sources(), std::vector<std::string>{other / "x.jpg"});

    // A folder already in the list is selected, not added again.
    prompter.folders = {photos.Path()};
    Press(ids::kSourceBrowse);
    EXPECT_EQ(window.SourceList().ItemCount(), 2);
    EXPECT_EQ(window.SourceList().SelectedItem(), 0);
    EXPECT_EQ(Sources().size(), 3u);

    // Cancelling the chooser changes nothing.
    Press(ids::kSourceBrowse);
    EXPECT_EQ(window.SourceList().SelectedItem(), 0);
    EXPECT_EQ(Sources().size(), 3u);
}

// The chooser opens where the user is: at the selected source folder, at the destination
// folder chosen for it, or at the home folder when there is no folder to start at.
TEST_F(MainDialogCommands, TheFolderChooserOpensAtTheSelectedFolderOrAtHome) {
    // HOME points to a temporary folder, so the expected start does not depend on the account that
    // runs the test.
    TempFolder userHome;
    ScopedVariable homeVariable("HOME", userHome.Path());
    TempFolder destination;
    WriteFile(photos / "a.jpg", "a", kFirst);

    // With no source, neither button has a folder to start from, so both questions start at home.
    // Nothing is queued, so both choosers are cancelled and change nothing.
    Open({});
    Press(ids::kSourceBrowse);
    Press(ids::kDestinationBrowse);
    CloseDialog();

    Open({photos.Path()});
    Press(ids::kSourceBrowse);
    Press(ids::kDestinationBrowse);
    // This press still starts at the photo folder and chooses the destination; the next press
    // starts at that destination, although it is cancelled itself.
    prompter.folders = {destination.Path()};
    Press(ids::kDestinationBrowse);
    Press(ids::kDestinationBrowse);
    // The selected source no longer exists on disk, so the last question falls back to the home
    // folder even though the list still names it.
    native::RemoveTree(photos.Path());
    Press(ids::kSourceBrowse);

    std::vector<std::string> starts;
    for (const auto& question : prompter.folderQuestions) {
        starts.push_back(question.startFolder);
    }
    // Seven presses give seven starts: home twice without a source, photos for the source, photos
    // twice for the destination before one is chosen, then the chosen destination, and home again
    // once photos is gone.
    EXPECT_EQ(starts, (std::vector<std::string>{userHome.Path(), userHome.Path(), photos.Path(),
                                                photos.Path(), photos.Path(), destination.Path(),
                                                userHome.Path()}));
}

// The chooser's answer and the text that the source list and the model should both hold for it,
// under the given code page and path syntax. The code page decides whether a last byte is a
// separator or half of a character.
struct BrowseCase {
    const char* name;
    sys::CodePage codePage;
    sys::PathSyntax syntax;
    std::string chosen;
    std::string item;
};

void PrintTo(const BrowseCase& value, std::ostream* out) {
    *out << value.name;
}

class BrowsedFolderName : public MainDialogCommands,
                          public testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowsedFolderName, LosesOnlyItsTrailingSeparator) {
    // Set before the dialog opens, so that the window and the chosen name are handled under the
    // same code page and syntax.
    ScopedPlatform platform(GetParam().codePage, GetParam().syntax);
    // Only the name matters here; searching all of "/" would take the test seconds.
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "RECURSIVEDIR", 0));
    CVeltraneDlg& window = Open({});
    prompter.folders = {GetParam().chosen};
    Press(ids::kSourceBrowse);
    const int selected = window.SourceList().SelectedItem();
    // The selected index is used to read the item's text, so the test stops here if nothing is
    // selected.
    ASSERT_GE(selected, 0);
    EXPECT_EQ(window.SourceList().ItemText(selected), GetParam().item);
    ASSERT_EQ(window.Model().sources.size(), 1u);
    EXPECT_EQ(window.Model().sources[0].GetPath(), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(
    MainDialog, BrowsedFolderName,
    testing::Values(
        BrowseCase{"PosixRoot", sys::CodePage::Utf8, sys::PathSyntax::Posix, "/", "/"},
        BrowseCase{"DriveRoot", sys::CodePage::ShiftJis, sys::PathSyntax::Windows, "C:\\", "C:"},
        // 写真表: the second byte of 表 has the value of '\' and must stay.
        BrowseCase{"DoubleByteEnding", sys::CodePage::ShiftJis, sys::PathSyntax::Windows,
                   "C:\\\x8E\xCA\x90\x5E\x95\x5C\\", "C:\\\x8E\xCA\x90\x5E\x95\x5C"},
        BrowseCase{"DoubleByteEndingWithoutSeparator", sys::CodePage::ShiftJis,
                   sys::PathSyntax::Windows, "C:\\\x95\x5C", "C:\\\x95\x5C"}),
    [](const testing::TestParamInfo<BrowseCase>& info) { return info.param.name; });

// The table maps the photo folder to the destination, so the window opens in copy mode. Moving to
// an unmapped folder falls back to renaming in place, and coming back must restore the mapping as
// well as the removed row.
TEST_F(MainDialogCommands, ChoosingARememberedSourceSelectsItsDestinationAndBringsRowsBack) {
    ThreePhotos();
    TempFolder destination;
    TempFolder other;
    WriteFile(TablePath(), "\nDestDir," + destination.Path() + "\nDirMap," + photos.Path() + "," +
                               destination.Path() + "\n");
    CVeltraneDlg& window = Open({photos.Path()});
    // Removes one of three rows, so the count of three at the end shows that choosing the source
    // forgets the removal.
    window.FileList().SetSelection(0);
    window.OnRemoveRows(true);
    ASSERT_EQ(window.ListView().GetCount(), 2);

    prompter.folders = {other.Path()};
    Press(ids::kSourceBrowse);
    // Item 0 of the destination list is the rename-only line; the remembered folders follow from
    // item 1.
    EXPECT_EQ(window.DestinationList().SelectedItem(), 0);
    EXPECT_FALSE(window.Model().copyMode);

    Choose(ids::kSourceList, 0);
    EXPECT_EQ(window.DestinationList().SelectedItem(), 1);
    EXPECT_TRUE(window.Model().copyMode);
    EXPECT_EQ(window.ListView().GetCount(), 3);
    EXPECT_EQ(Cell(0, 1), "*COPY*");
}

// Renaming in place is stored as a mapping of the folder to itself, not as a missing mapping. The
// test goes from the remembered folder to rename only and back, then checks what is saved.
TEST_F(MainDialogCommands, RenameOnlyMakesTheSourceItsOwnDestination) {
    ThreePhotos();
    TempFolder destination;
    WriteFile(TablePath(), "\nDestDir," + destination.Path() + "\nDirMap," + photos.Path() + "," +
                               destination.Path() + "\n");
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_TRUE(window.Model().copyMode);

    Choose(ids::kDestinationList, 0);
    EXPECT_FALSE(window.Model().copyMode);
    EXPECT_EQ(window.SourceList().ItemValue(0), 0);
    EXPECT_EQ(Cell(0, 1), "RENAME");
    // The folder map holds the id of a destination, not its path, so the path has to be looked up
    // among the destinations; the result is null when no entry has that id.
    const PathName* own = FindPathById(window.Model().destinations,
                                       window.Model().folderMap.at(PathName(photos.Path())));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetPath(), photos.Path());

    // And back to the remembered folder.
    Choose(ids::kDestinationList, 1);
    EXPECT_TRUE(window.Model().copyMode);
    EXPECT_EQ(Cell(0, 1), "*COPY*");
    Press(ids::kCancel);
    CloseDialog();
    // The file is read after the dialog is closed. The photo folder became a destination through
    // the rename-only choice and stays listed, but the folder has one mapping, that of the last
    // choice. The records end in CR LF, although the table read at the start had bare line feeds.
    EXPECT_EQ(ReadFile(TablePath()), "\r\n" + Record({"DestDir", destination.Path()}) +
                                         Record({"DestDir", photos.Path()}) +
                                         Record({"DirMap", photos.Path(), destination.Path()}));
}

// The slash at the end of the answer is dropped. The new folder is added after the two existing
// lines and selected as item 2, and the rows are planned again as copies into it without any
// further command.
TEST_F(MainDialogCommands, BrowsingForADestinationRemembersItForTheSource) {
    ThreePhotos();
    TempFolder destination;
    CVeltraneDlg& window = Open({photos.Path()});
    prompter.folders = {destination.Path() + "/"};
    Press(ids::kDestinationBrowse);

    // The photo folder is remembered as its own destination from the first plan on.
    EXPECT_EQ(Texts(window.DestinationList()),
              (std::vector<std::string>{"リネームのみ", photos.Path(), destination.Path()}));
    EXPECT_EQ(window.DestinationList().SelectedItem(), 2);
    EXPECT_EQ(window.SourceList().SelectedItem(), 0);
    EXPECT_TRUE(window.Model().copyMode);
    EXPECT_EQ(Cell(0, 2), destination / "20040123-102334.jpg");
}

// With no source there is no folder to remember a destination for. Browsing and choosing from the
// list are both refused with a box, which makes two questions, and neither the model nor the saved
// table gains a mapping.
TEST_F(MainDialogCommands, NoDestinationIsRememberedForTheEmptySourceLine) {
    TempFolder destination;
    CVeltraneDlg& window = Open({});
    ASSERT_EQ(window.SourceList().ItemText(0), "");
    prompter.folders = {destination.Path()};
    Press(ids::kDestinationBrowse);
    Choose(ids::kDestinationList, 0);
    EXPECT_TRUE(window.Model().folderMap.empty());
    EXPECT_TRUE(window.Model().destinations.empty());
    // Each choice is refused at once, and the lists show what holds.
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[0].text, ui::texts::DestinationWithoutSource());
    EXPECT_EQ(window.DestinationList().SelectedItem(), 0);
    Press(ids::kCancel);
    CloseDialog();
    EXPECT_EQ(ReadFile(TablePath()).find("DirMap"), std::string::npos);
}

// Two card folders, no one folder to choose for: a destination chosen by browsing or from the
// list serves every folder of the plan, and they remember it.
TEST_F(MainDialogCommands, ADestinationChosenForSourcesOfTwoFoldersServesThemAll) {
    WriteFile(photos / "100CANON/IMG_1.jpg", "a", kFirst);
    WriteFile(photos / "101NIKON/DSC_1.jpg", "b", kFirst + 60);
    TempFolder destination;
    TempFolder other;
    CVeltraneDlg& window = Open({photos / "100CANON", photos / "101NIKON"});
    // Sources from two folders select the empty line, as no source does; what differs from a
    // window without sources is that the plan has folders to map.
    ASSERT_EQ(window.SourceList().ItemText(window.SourceList().SelectedItem()), "");
    ASSERT_FALSE(window.Model().copyMode);

    prompter.folders = {destination.Path()};
    Press(ids::kDestinationBrowse);
    EXPECT_TRUE(window.Model().copyMode);
    EXPECT_EQ(window.DestinationList().ItemText(window.DestinationList().SelectedItem()),
              destination.Path());
    EXPECT_EQ(Cell(0, 1), "*COPY*");
    EXPECT_EQ(Cell(1, 1), "*COPY*");
    EXPECT_EQ(Cell(1, 2), destination / "20040123-102434.jpg");
    // Each source folder gets a mapping of its own, and both lead to the same destination.
    for (const char* folder : {"100CANON", "101NIKON"}) {
        const PathName* remembered = FindPathById(
            window.Model().destinations, window.Model().folderMap.at(PathName(photos / folder)));
        ASSERT_NE(remembered, nullptr) << folder;
        EXPECT_EQ(remembered->GetPath(), destination.Path()) << folder;
    }

    // From the list: back to renaming in place, then another remembered destination.
    Choose(ids::kDestinationList, 0);
    EXPECT_FALSE(window.Model().copyMode);
    EXPECT_EQ(Cell(0, 1), "RENAME");
    // Another destination is chosen in between, so that picking the first one from the list below
    // is a real change.
    prompter.folders = {other.Path()};
    Press(ids::kDestinationBrowse);
    // The item is found by its text because the list now holds several remembered folders and its
    // order is not what is tested. Starting from -1, the check for more than 0 rejects both a
    // missing folder and the rename-only line.
    int destinationItem = -1;
    for (int i = 0; i < window.DestinationList().ItemCount(); ++i) {
        if (window.DestinationList().ItemText(i) == destination.Path()) {
            destinationItem = i;
        }
    }
    ASSERT_GT(destinationItem, 0);
    Choose(ids::kDestinationList, destinationItem);
    EXPECT_TRUE(window.Model().copyMode);
    EXPECT_EQ(Cell(0, 2), destination / "20040123-102334.jpg");
}

// The same two files are dropped twice and still count as two sources. While all files share one
// folder, the source list shows that folder; a file from another folder joins the others and turns
// the selection to the empty line.
TEST_F(MainDialogCommands, DroppedFilesJoinTheSourcesOnce) {
    ThreePhotos();
    TempFolder other;
    WriteFile(other / "x.jpg", "x", kFirst);
    CVeltraneDlg& window = Open({});

    window.AddDroppedFiles({photos / "a.jpg", photos / "b.jpg"});
    // (B.JPG would be another file here: letter case counts under POSIX path syntax.)
    window.AddDroppedFiles({photos / "a.jpg", photos / "b.jpg"});
    EXPECT_EQ(window.Model().sources.size(), 2u);
    EXPECT_EQ(window.SourceList().ItemText(window.SourceList().SelectedItem()), photos.Path());
    EXPECT_EQ(Sources(), (std::vector<std::string>{photos / "a.jpg", photos / "b.jpg"}));

    // Files of a second folder: no one source folder any more.
    window.AddDroppedFiles({other / "x.jpg"});
    EXPECT_EQ(window.Model().sources.size(), 3u);
    EXPECT_EQ(window.SourceList().ItemText(window.SourceList().SelectedItem()), "");
    EXPECT_EQ(window.ListView().GetCount(), 3);
}

TEST_F(MainDialogCommands, ANameTheCodePageCannotHoldIsAMessageRowUntilASourceIsChosen) {
    ThreePhotos();
    CVeltraneDlg& window = Open({});
    const std::string name = photos / "?.jpg";

    window.AddNamesOutsideCodePage({name});
    window.AddDroppedFiles({photos / "a.jpg"});
    ASSERT_EQ(window.ListView().GetCount(), 2);
    // The planned file comes first and the message after it. An id of zero or less marks a row
    // that stands for no file, while planned rows have ids above zero.
    const ListRow& message = window.ListView().GetRow(1);
    EXPECT_EQ(message.cells.at(0).text, texts::NameOutsideCodePage(name));
    EXPECT_LE(message.entryId, 0);
    // Later rebuilds keep it; it is never planned.
    window.OnToggleFullPath();
    EXPECT_EQ(window.ListView().GetCount(), 2);
    // The file dropped above is the one source; the name that cannot be held adds a row but no
    // source.
    EXPECT_EQ(window.Model().sources.size(), 1u);

    // Choosing the folder plans it afresh: a, b and c give three rows, and the check for ids above
    // zero shows that the message row is not among them.
    Choose(ids::kSourceList, window.SourceList().SelectedItem());
    EXPECT_EQ(window.ListView().GetCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_GT(window.ListView().GetRow(row).entryId, 0) << row;
    }
}

// Shift+F10 and the Menu key open the list's menu below the current row, or at the list's
// top-left corner when there is none; F10 alone is no menu key.
TEST_F(MainDialogCommands, TheMenuKeysOpenTheListsMenuAtTheCurrentRow) {
    ThreePhotos();
    CVeltraneDlg& window = Open({photos.Path()});
    FileListBox& list = window.FileList();
    // Passes on only the Shift bit of the modifiers, which is all these keys need, and sends the
    // event to the list itself, so no focus is required.
    const auto press = [&](int key, int modifiers) {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = key;
        down.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        down.SetEventObject(&list);
        list.ProcessWindowEvent(down);
    };
    // Menu positions are in the window's coordinates and rows in the list's, so a point is taken
    // through screen coordinates from one to the other.
    const auto inWindow = [&](wxPoint point) {
        return window.ScreenToClient(list.ClientToScreen(point));
    };
    ASSERT_EQ(list.CurrentRow(), wxNOT_FOUND);
    press(WXK_F10, wxMOD_SHIFT);
    ASSERT_EQ(prompter.menus.size(), 1u);
    EXPECT_EQ(prompter.menus[0].position, inWindow(wxPoint(0, 0)));

    list.SetSelection(1);
    press(WXK_WINDOWS_MENU, wxMOD_NONE);
    ASSERT_EQ(prompter.menus.size(), 2u);
    // GetBottom is the last pixel line inside the row, so one more is the first below it: a row
    // with y 20 and height 18 ends at 37, and the menu opens at 38.
    const wxRect row = list.GetItemRect(1);
    EXPECT_EQ(prompter.menus[1].position, inWindow(wxPoint(row.x, row.GetBottom() + 1)));
    EXPECT_TRUE(list.IsSelected(1));

    // The count stays at two because F10 without Shift opens nothing.
    press(WXK_F10, wxMOD_NONE);
    EXPECT_EQ(prompter.menus.size(), 2u);

    // A command chosen from the keyboard's menu is carried out as from the mouse's.
    prompter.menuChoices.push_back(ids::kMenuRemoveSelected);
    // Row 1 is still selected from above, so removing the selected rows leaves two of the three.
    press(WXK_F10, wxMOD_SHIFT);
    EXPECT_EQ(window.ListView().GetCount(), 2);
}

// Tab reaching the list before any click shows a focus frame on its first row.
TEST_F(MainDialogCommands, TheListReachedByTheKeyboardShowsItsFirstRowFocused) {
    ThreePhotos();
    CVeltraneDlg& window = Open({photos.Path()});
    FileListBox& list = window.FileList();
    ASSERT_EQ(list.CurrentRow(), wxNOT_FOUND);
    list.SetFocus();
    // Focus can arrive through pending events, so the loop lets them run for up to a hundred
    // rounds of 10 ms, about a second, and stops as soon as a row is current.
    for (int i = 0; i < 100 && list.CurrentRow() == wxNOT_FOUND; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_TRUE(list.HasFocus());
    EXPECT_EQ(list.CurrentRow(), 0);
    // Being current is not being selected: the row gets the frame, but a command on the selected
    // rows would still find none.
    EXPECT_EQ(list.GetSelectedCount(), 0u);
}

// No menu choice is queued, so the menu closes without a command and the list must be as it was.
// The menu's position is the click converted from the list's coordinates to the window's.
TEST_F(MainDialogCommands, RightClickOnTheListOpensTheMenuAtTheMouseAndKeepsTheSelection) {
    ThreePhotos();
    CVeltraneDlg& window = Open({photos.Path()});
    window.FileList().SetSelection(1);
    RightClickOnList(wxPoint(30, 40));

    ASSERT_EQ(prompter.menus.size(), 1u);
    EXPECT_EQ(prompter.menus[0].position,
              window.ScreenToClient(window.FileList().ClientToScreen(wxPoint(30, 40))));
    std::vector<std::string> labels;
    // Separators appear as empty labels, so the comparison fixes the grouping of the commands as
    // well as their order.
    for (const auto& item : prompter.menus[0].items) {
        labels.push_back(item.label);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"元のファイル名を残す(&K)", "",
                                        "選択したもの以外をリストから削除する(&A)",
                                        "選択したものをリストから削除する(&R)", "", "設定(&S)...",
                                        "直前の実行を元に戻す(&B)", "", "メニューを閉じる(&X)"}));
    EXPECT_FALSE(prompter.menus[0].items[0].checked);
    EXPECT_TRUE(window.FileList().IsSelected(1));
    EXPECT_FALSE(window.FileList().IsSelected(0));
    EXPECT_EQ(window.ListView().GetCount(), 3);
}

TEST_F(MainDialogCommands, RightClickOnAControlThatTakesNoClicksOpensTheWindowsMenu) {
    CVeltraneDlg& window = Open({});
    // The source label notifies its clicks, so a press on it is its own.
    const std::pair<int, bool> controls[] = {
        {ids::kDestinationLabel, true}, {ids::kArrow, true}, {ids::kSourceLabel, false}};
    for (const auto& [id, opensMenu] : controls) {
        SCOPED_TRACE(id);
        // Emptied for each control, so the count checked below belongs to this press alone.
        prompter.menus.clear();
        wxWindow* control = window.FindWindow(id);
        ASSERT_NE(control, nullptr);
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(wxPoint(3, 4));
        press.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(press);
        ASSERT_EQ(prompter.menus.size(), opensMenu ? 1u : 0u);
        if (opensMenu) {
            // A press is given in the control's own coordinates, so the control's position is
            // added to get the point in the window: a label at (10, 20) would give (13, 24).
            EXPECT_EQ(prompter.menus[0].position, control->GetPosition() + wxPoint(3, 4));
        }
    }
}

// The menu item and the settings check box change one option, and each must show what the other
// did. The planned name and the saved value follow each switch: with the option on, a.jpg becomes
// 20040123-102334_a.jpg.
TEST_F(MainDialogCommands, KeepNameFromTheMenuAndFromTheSettingsShareOneCheckMark) {
    ThreePhotos();
    CVeltraneDlg& window = Open({photos.Path()});

    ChooseFromMenu(ids::kMenuKeepName);
    EXPECT_TRUE(window.KeepName());
    EXPECT_EQ(Cell(0, 2), photos / "20040123-102334_a.jpg");
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "WITHNAME", -1), 1);

    ChooseFromMenu(ids::kMenuKeepName);
    EXPECT_FALSE(window.KeepName());
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "WITHNAME", -1), 0);
    // A recorded menu shows its items as they were when it opened. The second menu therefore has
    // the mark that the first choice set, although choosing from it has just cleared the option.
    EXPECT_TRUE(prompter.menus[1].items[0].checked);

    // The settings dialog turns it on: the menu shows the mark, and its item turns it off.
    AnswerSettings(true, true, CConfigDialog::kOk);
    Press(ids::kSettings);
    EXPECT_TRUE(window.KeepName());
    EXPECT_TRUE(window.ContextMenu().IsChecked(ids::kMenuKeepName));
    ChooseFromMenu(ids::kMenuKeepName);
    EXPECT_TRUE(prompter.menus.back().items[0].checked);
    EXPECT_FALSE(window.KeepName());
    EXPECT_EQ(Cell(0, 2), photos / "20040123-102334.jpg");
}

// The same two changes are made twice, first cancelled and then confirmed. Cancelling leaves the
// options and the four rows alone; confirming turns subfolders off, so sub/d.jpg drops out and
// three rows remain.
TEST_F(MainDialogCommands, SettingsApplyOnlyWhenConfirmed) {
    ThreePhotos();
    WriteFile(photos / "sub/d.jpg", "d", kFirst + 180);
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_EQ(window.ListView().GetCount(), 4);

    AnswerSettings(true, false, CConfigDialog::kCancel);
    ChooseFromMenu(ids::kMenuSettings);
    EXPECT_EQ(prompter.modalCount, 1);
    EXPECT_FALSE(window.KeepName());
    EXPECT_TRUE(window.Subfolders());
    EXPECT_EQ(window.ListView().GetCount(), 4);

    AnswerSettings(true, false, CConfigDialog::kOk);
    Press(ids::kSettings);
    EXPECT_TRUE(window.KeepName());
    EXPECT_FALSE(window.Subfolders());
    EXPECT_EQ(window.ListView().GetCount(), 3);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "WITHNAME", -1), 1);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "RECURSIVEDIR", -1), 0);
}

// Only a build that reads capture times has photos to make.
#ifdef VELTRANE_TESTS_HAVE_PHOTOS
TEST_F(MainDialogCommands, TheCaptureTimeBoxRebuildsThePlanFromWhenPhotosWereTaken) {
    // The photo's capture time is in 2003 and its file time in 2004, so the planned name shows
    // which of the two was used. The text file has no capture time; it falls back to its file
    // time, and its row says so.
    WritePhoto(photos / "a.jpg", {{"Exif.Photo.DateTimeOriginal", "2003:05:01 08:00:00"}}, kFirst);
    WriteFile(photos / "b.txt", "b", kFirst + 60);
    Open({photos.Path()});
    EXPECT_EQ(Cell(0, 2), photos / "20040123-102334.jpg");

    AnswerSettings(false, true, CConfigDialog::kOk, true);
    Press(ids::kSettings);
    EXPECT_EQ(Cell(0, 2), photos / "20030501-080000.jpg");
    EXPECT_EQ(Cell(1, 2), photos / "20040123-102434.txt (更新日時)");
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "TIMESOURCE", -1), 1);

    // The next window starts with it, and the box shows it.
    CloseDialog();
    // The dialog is opened anew so that the option has to come from the profile, not from the
    // window that was just closed.
    Open({photos.Path()});
    EXPECT_EQ(Cell(0, 2), photos / "20030501-080000.jpg");
    prompter.onModal.push_back([](wxDialog& shown) {
        shown.InitDialog();
        EXPECT_TRUE(static_cast<wxCheckBox*>(shown.FindWindow(CConfigDialog::kUseCaptureTimeId))
                        ->GetValue());
        // This answer only looks at the box; cancelling keeps the option on for the step that
        // follows.
        ui::PressButton(shown, CConfigDialog::kCancel);
        return shown.GetReturnCode();
    });
    Press(ids::kSettings);

    AnswerSettings(false, true, CConfigDialog::kOk, false);
    Press(ids::kSettings);
    EXPECT_EQ(Cell(0, 2), photos / "20040123-102334.jpg");
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "TIMESOURCE", -1), 0);
}
#endif

#ifdef VELTRANE_TESTS_HAVE_PHOTOS
// The settings' clock shift: every file's and a camera's of the plan, whose remembered shift is
// offered; a shift that does not read is refused with a box, the dialog staying open.
TEST_F(MainDialogCommands, TheClockShiftOfTheRunAndOfACameraInTheSettings) {
    // The remembered camera shift is different from the one entered later, so the test can tell an
    // offered value from an applied one.
    WritePhoto(photos / "a.jpg",
               {{"Exif.Photo.DateTimeOriginal", "2019:01:01 00:00:00"},
                {"Exif.Image.Model", "Canon EOS R6"}},
               kFirst);
    WriteFile(photos / "b.txt", "b", kFirst + 60);
    WriteFile(TablePath(), "\r\n" + Record({"CameraShift", "Canon EOS R6", "+0:01:30"}));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "TIMESOURCE", 1));
    CVeltraneDlg& window = Open({photos.Path()});
    // The rows are ordered by time, which puts the 2019 photo after the 2004 text file. Its name
    // has no shift yet: a remembered shift is offered in the settings but not applied by itself.
    EXPECT_EQ(Cell(1, 2), photos / "20190101-000000.jpg");

    const auto select = [](wxChoice& choice, int index) {
        // SetSelection sends no event, so the change a user's click would send is sent by hand;
        // without it the field would not learn of the new target.
        choice.SetSelection(index);
        wxCommandEvent change(wxEVT_CHOICE, choice.GetId());
        change.SetEventObject(&choice);
        change.SetInt(index);
        choice.GetEventHandler()->ProcessEvent(change);
    };
    prompter.onModal.push_back([&](wxDialog& shown) {
        shown.InitDialog();
        auto& target = *static_cast<wxChoice*>(shown.FindWindow(ClockShiftField::kTargetId));
        auto& text = *static_cast<wxTextCtrl*>(shown.FindWindow(ClockShiftField::kShiftId));
        EXPECT_EQ(target.GetCount(), 2u);
        EXPECT_EQ(ui::FromWx(target.GetString(1)), "Canon EOS R6");
        EXPECT_TRUE(text.GetValue().empty());
        select(target, 1);
        EXPECT_EQ(ui::FromWx(text.GetValue()), "+0:01:30");  // offered again
        text.ChangeValue("+1:00:00:00");
        // Going back to the first target leaves the camera's day entered under its own target, so
        // the two shifts are kept apart and both reach the plan.
        select(target, 0);
        text.ChangeValue("soon");
        // The text cannot be read as a shift, so this press puts one box and leaves the dialog
        // open. The answer can then correct the text and press the button a second time.
        ui::PressButton(shown, CConfigDialog::kOk);
        EXPECT_EQ(prompter.asked.size(), 1u);
        text.ChangeValue("+0:00:30");
        ui::PressButton(shown, CConfigDialog::kOk);
        return shown.GetReturnCode();
    });
    Press(ids::kSettings);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(prompter.asked[0].text.find("「soon」"), std::string::npos);
    // The text file gets the general shift alone: 10:24:34 plus 30 seconds is 10:25:04. The photo
    // gets both, one day for its camera and the 30 seconds, which makes 2 January 2019, 00:00:30.
    EXPECT_EQ(Cell(0, 2), photos / "20040123-102504.txt (更新日時) (時刻補正 +0:00:30)");
    EXPECT_EQ(Cell(1, 2), photos / "20190102-000030.jpg (時刻補正 +1:00:00:30)");
    // Remembered for the camera, to be saved with the destinations.
    EXPECT_EQ(window.Model().cameraShifts.at("Canon EOS R6"), 86400);
}
#endif

TEST_F(MainDialogCommands, TheSettingsDialogOffersItsOptionsAndTheAboutBox) {
    // Declared before the dialog, which is given its address, so that it is destroyed after the
    // dialog.
    wxBrush brush(*wxWHITE);
    CConfigDialog settings(nullptr, &brush);
    // The members are set before InitDialog, which copies them into the controls: box 1014 then
    // shows keepOldName and box 1029 recursiveSearch.
    settings.keepOldName = 1;
    settings.recursiveSearch = 0;
    settings.InitDialog();
    const auto find = [&](int id) { return settings.FindWindow(id); };
    EXPECT_TRUE(static_cast<wxRadioButton*>(find(1009))->GetValue());
    for (const int id : {1009, 1010, 1011, 1012, 1013, 1015, 1016, 1019, 1021, 1022}) {
        EXPECT_TRUE(find(id)->IsEnabled()) << id;
    }
    // The date-time names have no number: the digit count waits for a numbered format.
    EXPECT_FALSE(find(1017)->IsEnabled());
    EXPECT_TRUE(static_cast<wxCheckBox*>(find(1014))->GetValue());
    EXPECT_FALSE(static_cast<wxCheckBox*>(find(1029))->GetValue());

    // The About box opens over the settings and leaves them as they were.
    prompter.onModal.push_back([](wxDialog& about) {
        EXPECT_NE(dynamic_cast<CAboutDlg*>(&about), nullptr);
        ui::PressButton(about, CAboutDlg::kOk);
        return about.GetReturnCode();
    });
    ui::PressButton(settings, CConfigDialog::kAbout);
    EXPECT_EQ(prompter.modalCount, 1);
    EXPECT_TRUE(static_cast<wxCheckBox*>(find(1014))->GetValue());

    // Closing the window is cancelling: the members keep what the caller set.
    static_cast<wxCheckBox*>(find(1014))->SetValue(false);
    settings.Close();
    EXPECT_EQ(settings.GetReturnCode(), CConfigDialog::kCancel);
    EXPECT_EQ(settings.keepOldName, 1);
}

// The formats, the prefix and suffix and the digits are live, the example follows each change, a
// refused character is taken back with its reason beside its field, and the window plans with
// the choices and keeps them.
TEST_F(MainDialogCommands, TheNamingChoicesAreLiveAndKept) {
    ThreePhotos();
    Open({photos.Path()});
    // Finds the label afresh and reads its text on each call, so each check sees the example as it
    // stands after the latest change.
    const auto example = [](wxDialog& shown) {
        return ui::FromWx(shown.FindWindow(NamingControls::kExampleId)->GetLabel());
    };
    prompter.onModal.push_back([&](wxDialog& shown) {
        shown.InitDialog();
        const auto find = [&](int id) { return shown.FindWindow(id); };
        EXPECT_EQ(example(shown), "例: 20040123-102334.JPG");
        auto* dayNumber = static_cast<wxRadioButton*>(find(1010));
        // Setting a radio button's value from code sends no event, so the click's event is sent
        // separately; the example and the digit choice react to that event.
        dayNumber->SetValue(true);
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, 1010);
        chosen.SetEventObject(dayNumber);
        dayNumber->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_TRUE(find(1017)->IsEnabled());
        // Four digits are preset, which is why the first number in the example reads 0001.
        EXPECT_EQ(static_cast<wxChoice*>(find(1017))->GetStringSelection(), "4");
        EXPECT_EQ(example(shown), "例: 20040123_0001.JPG");

        auto* prefix = static_cast<wxTextCtrl*>(find(1015));
        prefix->SetValue("trip_");  // sends the text event, as typing does
        EXPECT_EQ(example(shown), "例: trip_20040123_0001.JPG");
        // The refused text never reaches the example or the plan: the field returns to trip_, the
        // last value that was accepted.
        prefix->SetValue("trip/");
        EXPECT_EQ(ui::FromWx(prefix->GetValue()), "trip_") << "the old value stays";
        EXPECT_EQ(ui::FromWx(find(NamingControls::kPrefixReasonId)->GetLabel()),
                  "「/」はフォルダの区切りのため使えません。");
        auto* suffix = static_cast<wxTextCtrl*>(find(1016));
        // The refusal puts back the value from before, which is empty here because nothing had
        // been accepted yet. The accepted suffix that follows also clears the reason.
        suffix->SetValue("x.");
        EXPECT_EQ(ui::FromWx(suffix->GetValue()), "");
        EXPECT_EQ(ui::FromWx(find(NamingControls::kSuffixReasonId)->GetLabel()),
                  "末尾に「.」は使えません。");
        suffix->SetValue("_x");
        EXPECT_EQ(ui::FromWx(find(NamingControls::kSuffixReasonId)->GetLabel()), "");

        auto* digits = static_cast<wxChoice*>(find(1017));
        digits->SetStringSelection("2");
        wxCommandEvent picked(wxEVT_CHOICE, 1017);
        picked.SetEventObject(digits);
        picked.SetInt(digits->GetSelection());
        digits->GetEventHandler()->ProcessEvent(picked);
        static_cast<wxCheckBox*>(find(CConfigDialog::kKeepOldNameId))->SetValue(true);
        wxCommandEvent kept(wxEVT_CHECKBOX, CConfigDialog::kKeepOldNameId);
        kept.SetEventObject(find(CConfigDialog::kKeepOldNameId));
        find(CConfigDialog::kKeepOldNameId)->GetEventHandler()->ProcessEvent(kept);
        // The parts come in a fixed order: prefix trip_, the day, the number in two digits, the
        // old name, then the suffix _x before the extension.
        EXPECT_EQ(example(shown), "例: trip_20040123_01_IMG_1234_x.JPG");
        auto* folders = static_cast<wxChoice*>(find(NamingControls::kFoldersId));
        folders->SetSelection(2);
        wxCommandEvent foldersPicked(wxEVT_CHOICE, NamingControls::kFoldersId);
        foldersPicked.SetEventObject(folders);
        foldersPicked.SetInt(2);
        folders->GetEventHandler()->ProcessEvent(foldersPicked);
        // The example writes its folders as the system does.
        const std::string separator(1, testing_support::native::Separator());
        EXPECT_EQ(example(shown),
                  "例: 2004" + separator + "01" + separator + "trip_20040123_01_IMG_1234_x.JPG");
        ui::PressButton(shown, CConfigDialog::kOk);
        return shown.GetReturnCode();
    });
    Press(ids::kSettings);
    // The first photo of the day gets number 01, and its own name a takes the place of the
    // example's IMG_1234. The year and month folders go below the photo folder.
    EXPECT_EQ(Cell(0, 2), photos / "2004/01/trip_20040123_01_a_x.jpg");
    // The defaults, -1 and the question mark, differ from every expected value, so a key that was
    // not saved fails the check.
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "NAMEFORMAT", -1), 1);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "FOLDERS", -1), 2);
    EXPECT_EQ(profile.GetProfileString("CONFIG", "PREFIX", "?"), "trip_");
    EXPECT_EQ(profile.GetProfileString("CONFIG", "SUFFIX", "?"), "_x");
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "DIGITS", -1), 2);

    // The next window starts with them.
    CloseDialog();
    Open({photos.Path()});
    EXPECT_EQ(Cell(0, 2), photos / "2004/01/trip_20040123_01_a_x.jpg");
}

// Showing names with or without their folders switches the rows the list has: a file that
// came after the plan shows only once something plans again.
TEST_F(MainDialogCommands, TheFullPathSwitchShowsTheRowsItHasWithoutPlanningAgain) {
    ThreePhotos();
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_EQ(window.ListView().GetCount(), 3);
    const std::string withFolder = photos / "20040123-102334.jpg";
    EXPECT_EQ(Cell(0, 2), withFolder);
    // Written after the plan was made. Its time follows the other three, so planning again would
    // show it as a fourth row.
    WriteFile(photos / "d.jpg", "d", kFirst + 180);

    auto* check = static_cast<wxCheckBox*>(window.FindWindow(ids::kFullPath));
    check->SetValue(false);
    // SetValue sends no event, so the handler is called directly once the box has its new state.
    window.OnToggleFullPath();
    EXPECT_EQ(window.ListView().GetCount(), 3);
    EXPECT_EQ(Cell(0, 2), "20040123-102334.jpg");
    EXPECT_EQ(Cell(2, 2), "20040123-102534.jpg");
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "SHOWFULLPATH", -1), 0);

    check->SetValue(true);
    window.OnToggleFullPath();
    EXPECT_EQ(window.ListView().GetCount(), 3);
    EXPECT_EQ(Cell(0, 2), withFolder);
}

TEST_F(MainDialogCommands, RemovedRowsStayOutOfLaterRebuildsUntilASourceIsChosen) {
    for (int i = 0; i < 5; ++i) {
        WriteFile(photos / (std::string(1, static_cast<char>('a' + i)) + ".jpg"), "x",
                  kFirst + 60 * i);
    }
    CVeltraneDlg& window = Open({photos.Path()});
    window.FileList().SetSelection(1);
    // SetSelection on the row before clears other selections and Select adds to it, so rows 1 and
    // 3, the files b and d, are both selected when the menu command runs.
    window.FileList().Select(3);
    ChooseFromMenu(ids::kMenuRemoveSelected);
    const std::vector<std::string> kept{photos / "a.jpg", photos / "c.jpg", photos / "e.jpg"};
    EXPECT_EQ(Sources(), kept);

    // An option change rebuilds the plan without them.
    static_cast<wxCheckBox*>(window.FindWindow(ids::kFullPath))->SetValue(false);
    window.OnToggleFullPath();
    EXPECT_EQ(Cell(0, 2), "20040123-102334.jpg");
    EXPECT_EQ(window.ListView().GetCount(), 3);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "SHOWFULLPATH", -1), 0);

    // With nothing selected, removing the others empties the list.
    window.FileList().DeselectAll();
    ChooseFromMenu(ids::kMenuRemoveUnselected);
    EXPECT_EQ(window.ListView().GetCount(), 0);
    // The exclusions add up: b and d from the first removal, then a, c and e from the second.
    EXPECT_EQ(window.Model().excluded.size(), 5u);

    // Choosing the folder again, though it is already the selected one, clears the exclusions and
    // brings all five rows back.
    Choose(ids::kSourceList, 0);
    EXPECT_EQ(window.ListView().GetCount(), 5);
    EXPECT_TRUE(window.Model().excluded.empty());
}

TEST_F(MainDialogCommands, ResizingMovesAndStretchesTheControlsByTheSameAmount) {
    CVeltraneDlg& window = Open({});
    const wxSize start(700, 500);
    window.LayoutControls(start);
    const auto rect = [&](int id) { return window.FindWindow(id)->GetRect(); };
    const int moved[] = {ids::kRun,          ids::kCancel,  ids::kSettings, ids::kDestinationBrowse,
                         ids::kSourceBrowse, ids::kFullPath};
    const int stretched[] = {ids::kFileList, ids::kDestinationList, ids::kSourceList};
    // GetRight and GetBottom give the last pixel inside a control, so one more gives its outer
    // edge: in a window 700 wide the run button ends at 691, leaving a margin of 9.
    EXPECT_EQ(rect(ids::kRun).GetRight() + 1, 700 - 9);
    EXPECT_EQ(rect(ids::kFileList).GetBottom() + 1, 500 - 9);
    // The lists end at their rule's place, or before the browse buttons where their captions
    // (with their access keys) took more room than the layout gave them.
    EXPECT_LE(rect(ids::kSourceList).GetRight() + 1, 700 - 254);
    EXPECT_LT(rect(ids::kSourceList).GetRight(), rect(ids::kSourceBrowse).GetLeft());
    EXPECT_LT(rect(ids::kDestinationList).GetRight(), rect(ids::kDestinationBrowse).GetLeft());

    // The places at the starting size are kept for two comparisons: after the window grows, and
    // after it has been shrunk and restored.
    std::map<int, wxRect> before;
    for (const int id : moved)
        before[id] = rect(id);
    for (const int id : stretched)
        before[id] = rect(id);
    const wxRect labelBefore = rect(ids::kSourceLabel);

    window.LayoutControls(start + wxSize(100, 50));
    for (const int id : moved) {
        EXPECT_EQ(rect(id),
                  wxRect(before[id].GetPosition() + wxPoint(100, 0), before[id].GetSize()))
            << id;
    }
    for (const int id : stretched) {
        // Only the file list takes the 50 extra pixels of height; the two drop-down lists grow in
        // width alone.
        const int taller = id == ids::kFileList ? 50 : 0;
        EXPECT_EQ(rect(id),
                  wxRect(before[id].GetPosition(), before[id].GetSize() + wxSize(100, taller)))
            << id;
    }
    EXPECT_EQ(rect(ids::kSourceLabel), labelBefore);

    // A window shrunk to nothing and brought back puts every control back.
    window.LayoutControls(wxSize(0, 0));
    window.LayoutControls(start);
    for (const int id : moved)
        EXPECT_EQ(rect(id), before[id]) << id;
    for (const int id : stretched)
        EXPECT_EQ(rect(id), before[id]) << id;
}

TEST_F(MainDialogCommands, EscapeCancelsAndEnterRuns) {
    CVeltraneDlg& window = Open({});
    // The key goes in as a character hook event, the one a dialog sees before the control that has
    // the focus.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    window.ProcessWindowEvent(escape);
    // Lets queued events run first, so that the return code is read after the command has taken
    // effect.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(window.GetReturnCode(), ids::kCancel);
    EXPECT_TRUE(prompter.asked.empty());

    // Escape has ended the dialog, so it is shown again before a control in it is given the focus.
    window.Show();
    // The focus is put on a check box, so that Enter has to reach the run command from a control
    // other than the run button.
    window.FindWindow(ids::kFullPath)->SetFocus();
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    window.ProcessWindowEvent(enter);
    wxTheApp->ProcessPendingEvents();
    // Running without any source puts one box, whereas Escape above put none; the return code then
    // changes from cancel to run.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(window.GetReturnCode(), ids::kRun);
}

}  // namespace
