#include "MainDialogFixture.h"
#include "sys/Text.h"
#include "tests/support/window/GtkSettings.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/statbmp.h>
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

#include "run/JournalUndo.h"
#include "sys/Folders.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/ProgressBar.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/DisplayDensity.h"
#include "ui/toolkit/WxText.h"

namespace {

using namespace testing_support;

TEST_F(MainDialogTest, FirstStartWithoutParametersOffersAnEmptySourceAndRenamingInPlace) {
    CVeltraneDlg& window = Open({});
    EXPECT_EQ(Texts(window.DestinationList()), std::vector<std::string>{"リネームのみ"});
    EXPECT_EQ(window.DestinationList().SelectedItem(), 0);
    EXPECT_EQ(Texts(window.SourceList()), std::vector<std::string>{""});
    EXPECT_EQ(window.SourceList().SelectedItem(), 0);
    EXPECT_FALSE(window.Model().copyMode);
    EXPECT_EQ(window.ListView().GetCount(), 0);
    EXPECT_TRUE(window.KeepName() == false && window.Subfolders() && window.FullPath());
}

TEST_F(MainDialogTest, TheTitleNamesTheProgramAndItsVersion) {
    CVeltraneDlg& window = Open({});
    EXPECT_EQ(ui::FromWx(window.GetTitle()), "Veltrane Version 1.0(フリー版)");
}

// A label has no background of its own: on screen, its last column (beyond its text) shows the
// dialog's texture as it lies at that place of the dialog.
TEST_F(MainDialogTest, LabelsShowTheDialogsTextureBehindThem) {
    CVeltraneDlg& window = Open({});
    window.Show();
    window.Raise();
    window.Update();
    wxTheApp->Yield();
    const wxImage texture = window.BackgroundBrush().GetStipple()->ConvertToImage();
    wxWindow* label = window.FindWindow(ids::kSourceLabel);
    ASSERT_NE(label, nullptr);
    const wxRect onScreen = label->GetScreenRect();
    wxBitmap grabbed(onScreen.GetSize(), 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(grabbed);
        memory.Blit(0, 0, onScreen.width, onScreen.height, &screen, onScreen.x, onScreen.y);
    }
    const wxImage shown = grabbed.ConvertToImage();
    const wxPoint inDialog = window.ScreenToClient(onScreen.GetPosition());
    const int x = onScreen.width - 1;
    int differing = 0;
    for (int y = 0; y < onScreen.height; ++y) {
        const int tx = (inDialog.x + x) % texture.GetWidth();
        const int ty = (inDialog.y + y) % texture.GetHeight();
        const bool same = shown.GetRed(x, y) == texture.GetRed(tx, ty) &&
                          shown.GetGreen(x, y) == texture.GetGreen(tx, ty) &&
                          shown.GetBlue(x, y) == texture.GetBlue(tx, ty);
        differing += same ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "of " << onScreen.height << " pixels";
}

#ifndef _WIN32
// Windows sizes the field of a drop-down list itself, from its font, whatever it is given.
TEST_F(MainDialogTest, PathListsNeedNoMoreHeightThanTheLayoutGivesThem) {
    // A drop-down that wants more height than it has shows its text cut off at the bottom.
    CVeltraneDlg& window = Open({});
    for (PathChoice* list : {&window.SourceList(), &window.DestinationList()}) {
        EXPECT_LE(list->GetBestSize().GetHeight(), list->GetSize().GetHeight());
    }
}
#endif

TEST_F(MainDialogTest, AFolderOfPhotosIsPlannedInTimeOrderAndRenamedInPlace) {
    WriteFile(photos / "b.jpg", "b", kFirst + 60);
    WriteFile(photos / "a.jpg", "a", kFirst + 120);
    WriteFile(photos / "c.jpg", "c", kFirst);
    CVeltraneDlg& window = Open({photos.Path()});

    EXPECT_EQ(Texts(window.SourceList()), std::vector<std::string>{photos.Path()});
    EXPECT_EQ(window.SourceList().SelectedItem(), 0);
    EXPECT_EQ(window.DestinationList().SelectedItem(), 0);
    EXPECT_FALSE(window.Model().copyMode);
    ASSERT_EQ(window.ListView().GetCount(), 3);
    EXPECT_EQ(Cell(0, 0), photos / "c.jpg");
    EXPECT_EQ(Cell(1, 0), photos / "b.jpg");
    EXPECT_EQ(Cell(2, 0), photos / "a.jpg");
    EXPECT_EQ(Cell(0, 1), "RENAME");
    EXPECT_EQ(Cell(0, 2), photos / "20040123-102334.jpg");
    EXPECT_EQ(window.FileList().GetItemCount(), 3u);

    prompter.answers = {ui::Answer::Ok};
    Press(ids::kRun);
    ASSERT_EQ(prompter.asked.size(), 1u);
    // The specified sentence, then what Cancel does.
    EXPECT_EQ(prompter.asked[0].text,
              "終わりました。成功 3個 失敗0個\n[キャンセル] を押すと名前を元に戻します。");
    EXPECT_EQ(prompter.asked[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(window.GetReturnCode(), ids::kRun);
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(Exists(photos / "20040123-102334.jpg"));
    EXPECT_TRUE(Exists(photos / "20040123-102534.jpg"));
    EXPECT_FALSE(Exists(photos / "a.jpg"));

    CloseDialog();
    EXPECT_EQ(ReadFile(TablePath()), "\r\n" + Record({"DestDir", photos.Path()}) +
                                         Record({"DirMap", photos.Path(), photos.Path()}));
}

// Smaller than its layout, the window would hide the drop-downs and put the buttons over the
// labels.
TEST_F(MainDialogTest, TheWindowCannotBeMadeSmallerThanItsLayout) {
    CVeltraneDlg& window = Open({});
    const wxSize layout = window.ConvertDialogToPixels(wxSize(417, 283));
    window.SetSize(300, 200);
    wxTheApp->Yield(true);
    EXPECT_GE(window.GetClientSize().GetWidth(), layout.GetWidth());
    EXPECT_GE(window.GetClientSize().GetHeight(), layout.GetHeight());
    const wxRect label = window.FindWindow(ids::kSourceLabel)->GetRect();
    for (PathChoice* list : {&window.SourceList(), &window.DestinationList()}) {
        EXPECT_GE(list->GetSize().GetWidth(), label.GetWidth());
    }
    for (int button : {ids::kSourceBrowse, ids::kSettings, ids::kCancel, ids::kRun}) {
        EXPECT_GT(window.FindWindow(button)->GetPosition().x, window.SourceList().GetPosition().x)
            << button;
    }
}

// Clicking the disabled main window or closing the abort question must not hide the progress
// window, and with it "中断", behind the main window.
TEST_F(MainDialogTest, TheProgressWindowStaysInFrontOfTheMainWindow) {
    CVeltraneDlg& window = Open({});
    ProgressBar* progress = &window.Progress();
    progress->Open("Veltrane 実行中");
    EXPECT_TRUE(StaysInFrontOf(*progress->Window(), window));
    progress->Close();
}

// The run lasts long enough for the progress window to take clicks (it does so every 100 ms).
TEST_F(MainDialogTest, ARunAbortedFromTheProgressWindowIsReportedLikeAnyOther) {
    constexpr int kFiles = 20000;
    for (int i = 0; i < kFiles; ++i) {
        WriteFile(photos / ("p" + std::to_string(i) + ".jpg"), "", kFirst + i);
    }
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_EQ(window.ListView().GetCount(), kFiles);
    ProgressBar* progress = &window.Progress();

    bool mainWindowEnabled = true;
    int positionWhenAborted = -1;
    // Runs at the progress window's first turn, while the files are being renamed; should the
    // run end before that turn, it must not run later in another test.
    const auto armed = std::make_shared<bool>(true);
    wxTheApp->CallAfter([&, armed] {
        if (!*armed) {
            return;
        }
        mainWindowEnabled = window.IsEnabled();
        positionWhenAborted = progress->Position();
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        wxWindow* abort = progress->Window()->FindWindow(wxID_CANCEL);
        click.SetEventObject(abort);
        abort->GetEventHandler()->ProcessEvent(click);
    });
    prompter.answers = {ui::Answer::Yes, ui::Answer::Ok};
    Press(ids::kRun);
    *armed = false;

    int renamed = 0;
    for (int i = 0; i < kFiles; ++i) {
        renamed += Exists(photos / ("p" + std::to_string(i) + ".jpg")) ? 0 : 1;
    }
    EXPECT_FALSE(mainWindowEnabled);
#ifndef _WIN32
    // Windows gives the progress window its first turn before the first file.
    EXPECT_GT(positionWhenAborted, 0);
#endif
    EXPECT_GT(renamed, 0);
    EXPECT_LT(renamed, kFiles);
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[0].text, "処理を中断しますか？");
    // The specified sentence, then the files the stop left untouched.
    EXPECT_EQ(prompter.asked[1].text, "終わりました。成功 " + std::to_string(renamed) +
                                          "個 失敗0個\n実行は途中で中断されました。" +
                                          std::to_string(kFiles - renamed) +
                                          "個のファイルは処理されていません。\n"
                                          "[キャンセル] を押すと名前を元に戻します。");
    EXPECT_TRUE(window.IsEnabled());
    // The window stays, with the outcomes and the plan of what is left, which the run button
    // plans anew and carries out.
    ASSERT_TRUE(window.IsShown());
    int renamedRows = 0;
    int plannedRows = 0;
    for (int i = 0; i < kFiles; ++i) {
        renamedRows += Cell(i, 1) == "renamed" ? 1 : 0;
        plannedRows += Cell(i, 1) == "RENAME" ? 1 : 0;
    }
    EXPECT_EQ(renamedRows, renamed);
    EXPECT_EQ(plannedRows, kFiles - renamed);
    prompter.answers = {ui::Answer::Ok};
    Press(ids::kRun);
    Press(ids::kRun);
    for (int i = 0; i < kFiles; ++i) {
        ASSERT_FALSE(Exists(photos / ("p" + std::to_string(i) + ".jpg"))) << i;
    }
}

TEST_F(MainDialogTest, CancelInTheSummaryGivesTheOldNamesBackAndShowsThePlanAgain) {
    WriteFile(photos / "a.jpg", "a", kFirst);
    WriteFile(photos / "b.jpg", "b", kFirst + 60);
    CVeltraneDlg& window = Open({photos / "a.jpg", photos / "b.jpg"});
    prompter.answers = {ui::Answer::Cancel};
    window.OnOK();

    EXPECT_TRUE(Exists(photos / "a.jpg"));
    EXPECT_TRUE(Exists(photos / "b.jpg"));
    EXPECT_FALSE(Exists(photos / "20040123-102334.jpg"));
    EXPECT_EQ(FindLastRun(sys::DataFolder()).state, LastRunState::None) << "taken back whole";
    EXPECT_TRUE(window.IsShown());
    ASSERT_EQ(window.ListView().GetCount(), 2);
    EXPECT_EQ(Cell(0, 1), "RENAME");
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].text, "2個のファイルを元に戻しました。") << "and says so";
}

TEST_F(MainDialogTest, ARememberedDestinationIsOfferedAndTheRunCopiesThere) {
    TempFolder destination;
    WriteFile(TablePath(), "\nDestDir," + photos.Path() + "\nDestDir," + destination.Path() +
                               "\nDirMap," + photos.Path() + "," + destination.Path() + "\n");
    WriteFile(photos / "a.jpg", "a", kFirst);
    CVeltraneDlg& window = Open({photos / "a.jpg"});

    EXPECT_EQ(Texts(window.DestinationList()),
              (std::vector<std::string>{"リネームのみ", photos.Path(), destination.Path()}));
    EXPECT_EQ(window.DestinationList().SelectedItem(), 2);
    EXPECT_EQ(window.SourceList().SelectedItem(), 0);
    EXPECT_EQ(window.SourceList().ItemValue(0), 2);
    EXPECT_TRUE(window.Model().copyMode);
    EXPECT_EQ(Cell(0, 1), "*COPY*");

    window.OnOK();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "終わりました。成功 1個 失敗0個");
    EXPECT_EQ(prompter.asked[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ReadFile(destination / "20040123-102334.jpg"), "a");
    EXPECT_TRUE(Exists(photos / "a.jpg"));
    EXPECT_EQ(window.GetReturnCode(), ids::kRun);
}

// Another import took the planned number between the plan and the run: the copy takes the next
// free one, and the window's row shows the name it got while the summary is read.
TEST_F(MainDialogTest, ACopyWhoseNumberWasTakenMeanwhileShowsTheNameItGot) {
    TempFolder destination;
    WriteFile(TablePath(), "\nDestDir," + destination.Path() + "\nDirMap," + photos.Path() + "," +
                               destination.Path() + "\n");
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "NAMEFORMAT", 1));
    WriteFile(photos / "a.jpg", "a", kFirst);
    CVeltraneDlg& window = Open({photos / "a.jpg"});
    ASSERT_TRUE(Cell(0, 2).ends_with("20040123_0001.jpg")) << Cell(0, 2);
    WriteFile(destination / "20040123_0001.jpg", "theirs", kFirst);

    std::string shown;
    prompter.whileAsking = [&] { shown = Cell(0, 2); };
    window.OnOK();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "終わりました。成功 1個 失敗0個");
    EXPECT_TRUE(shown.ends_with("20040123_0002.jpg")) << shown;
    EXPECT_EQ(ReadFile(destination / "20040123_0002.jpg"), "a");
    EXPECT_EQ(ReadFile(destination / "20040123_0001.jpg"), "theirs");
}

// The destination box may come to show another line than the plan was made for without a word
// to the window (Escape in its list, under Windows, puts back a selection of its own): the run
// button then does what the box shows, never the plan's other way. Here the box is put back to
// "リネームのみ" behind the window's back while the rows say *COPY*.
TEST_F(MainDialogTest, TheRunDoesWhatTheDestinationBoxShows) {
    TempFolder destination;
    WriteFile(TablePath(), "\nDestDir," + destination.Path() + "\nDirMap," + photos.Path() + "," +
                               destination.Path() + "\n");
    WriteFile(photos / "a.jpg", "a", kFirst);
    CVeltraneDlg& window = Open({photos / "a.jpg"});
    ASSERT_EQ(Cell(0, 1), "*COPY*");

    window.DestinationList().SetSelection(0);  // no event, as the toolkit's own change sends none
    window.OnOK();
    EXPECT_TRUE(prompter.asked.empty()) << "nothing was run";
    EXPECT_FALSE(Exists(destination / "20040123-102334.jpg")) << "nothing was copied";
    EXPECT_FALSE(window.Model().copyMode);
    EXPECT_EQ(Cell(0, 1), "RENAME") << "the plan shown is the box's";
    EXPECT_TRUE(Exists(photos / "a.jpg"));

    window.OnOK();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(Exists(photos / "20040123-102334.jpg")) << "the next press runs what is shown";
}

TEST_F(MainDialogTest, AFailedRunShowsItsOutcomeWhileTheSummaryIsReadAndLeavesTheWindowOpen) {
    const std::string missing = home / "gone";
    WriteFile(TablePath(),
              "\nDestDir," + missing + "\nDirMap," + photos.Path() + "," + missing + "\n");
    WriteFile(photos / "a.jpg", "a", kFirst);
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_TRUE(window.Model().copyMode);
    Colour outcome = 0;
    prompter.whileAsking = [&] { outcome = window.ListView().GetRow(0).cells.at(2).backColour; };
    window.OnOK();

    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "終わりました。成功 0個 失敗1個");
    EXPECT_EQ(outcome, 0x3737FFu);
    EXPECT_TRUE(window.IsShown());
}

// After a run with failures the rows keep telling what failed and why. The run button then plans
// again from the files as they are and only shows that plan: the files renamed by the first run
// are not renamed again, and nothing runs until the button is pressed once more.
TEST_F(MainDialogTest, AfterARunWithFailuresTheOutcomesStayAndTheRunButtonPlansAgainFirst) {
    for (int i = 0; i < 4; ++i) {
        WriteFile(photos / ("IMG_000" + std::to_string(i) + ".JPG"), "", kFirst + 60 * i);
    }
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_EQ(window.ListView().GetCount(), 4);
    // The first file's new name is taken after the plan was made.
    WriteFile(photos / "20040123-102334.JPG", "taken", kFirst);
    window.OnOK();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              "終わりました。成功 3個 失敗1個\n[キャンセル] を押すと名前を元に戻します。");
    ASSERT_TRUE(window.IsShown());
    ASSERT_EQ(window.ListView().GetCount(), 4);
    EXPECT_EQ(Cell(0, 0), photos / "IMG_0000.JPG");
    EXPECT_EQ(window.ListView().GetRow(0).cells.at(2).backColour, 0x3737FFu);
    EXPECT_EQ(Cell(1, 1), "renamed");

    Press(ids::kRun);
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(Exists(photos / "IMG_0000.JPG"));
    std::vector<std::string> planned;
    for (int i = 0; i < window.ListView().GetCount(); ++i) {
        if (Cell(i, 1) == "RENAME") {
            planned.push_back(Cell(i, 0));
        }
    }
    EXPECT_EQ(planned, std::vector<std::string>{photos / "IMG_0000.JPG"});

    Press(ids::kRun);
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].text,
              "終わりました。成功 1個 失敗0個\n[キャンセル] を押すと名前を元に戻します。");
    EXPECT_EQ(ReadFile(photos / "20040123-102334.JPG"), "taken");
    EXPECT_FALSE(Exists(photos / "IMG_0000.JPG"));
}

// Files already named after their times: the run button says so instead of running, and the
// window stays.
TEST_F(MainDialogTest, ThePlanOfFilesAllThereAlreadyIsNotRun) {
    WriteFile(photos / "20040123-102334.jpg", "a", kFirst);
    WriteFile(photos / "20040123-102434.jpg", "b", kFirst + 60);
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_EQ(window.ListView().GetCount(), 2);
    EXPECT_EQ(Cell(0, 1), "  ＝  ");
    Press(ids::kRun);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              "どのファイルも既に新しい名前になっています。\n実行することはありません。");
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(FindLastRun(sys::DataFolder()).state, LastRunState::None) << "no run was made";
}

TEST_F(MainDialogTest, TheRunButtonWithAnEmptyListReportsNothingDoneAndCloses) {
    CVeltraneDlg& window = Open({});
    Press(ids::kRun);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "終わりました。成功 0個 失敗0個");
    EXPECT_EQ(prompter.asked[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(window.GetReturnCode(), ids::kRun);
}

// The window opens with the size and place it had when it closed, and the list's first column
// as wide as it was dragged; a place on no display any more (a screen taken away) gives a
// centred window of that size.
TEST_F(MainDialogTest, TheWindowOpensWhereAndAsLargeAsItWasLeft) {
    CVeltraneDlg& first = Open({});
    const wxSize size = first.GetSize() + wxSize(150, 80);
    first.SetSize(wxRect(wxPoint(40, 30), size));
    first.FileList().SetDraggedFirstColumn(150);
    Press(ids::kCancel);
    const wxRect left = first.GetRect();
    CloseDialog();

    CVeltraneDlg& second = Open({});
    EXPECT_EQ(second.GetRect(), left);
    EXPECT_EQ(second.FileList().DraggedFirstColumn(), 150);
    CloseDialog();

    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WINDOWLEFT", 50000));
    CVeltraneDlg& third = Open({});
    EXPECT_EQ(third.GetSize(), left.GetSize());
    EXPECT_NE(wxDisplay::GetFromWindow(&third), wxNOT_FOUND);
}

// A size saved on a larger screen, or at another density, no longer fits: the window shrinks to
// the display's work area and lies wholly on it.
TEST_F(MainDialogTest, ASavedSizeThatNoLongerFitsShrinksToTheScreen) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WINDOWLEFT", area.GetLeft() + 20));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WINDOWTOP", area.GetTop() + 10));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WINDOWWIDTH", area.GetWidth() + 400));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WINDOWHEIGHT", area.GetHeight() + 300));
    CVeltraneDlg& window = Open({});
    const wxRect rect = window.GetRect();
    EXPECT_LE(rect.GetWidth(), area.GetWidth());
    EXPECT_LE(rect.GetHeight(), area.GetHeight());
    EXPECT_TRUE(area.Contains(rect))
        << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
}

#ifdef __WXMSW__
// Moved to a display of 144 dpi and back, as Windows tells a per-monitor aware window with
// WM_DPICHANGED: the rows, the columns, the text, the arrow and the texture follow the density,
// and back at 96 dpi the window has the size it had and fits it again.
TEST_F(MainDialogTest, MovedBetweenDisplaysOfOtherDensitiesTheRowsAndPicturesFollow) {
    WriteFile(photos / "IMG_0001.JPG", "a", kFirst);
    CVeltraneDlg& window = Open({photos.Path()});
    ASSERT_EQ(ui::DensityOf(window), 96);
    const FileListBox& list = window.FileList();
    const wxRect before = window.GetRect();
    const int textHeight = list.TextHeight();
    const wxSize arrow = window.ArrowPicture().GetBitmap().GetSize();
    const wxSize texture = window.BackgroundBrush().GetStipple()->GetSize();
    const ListRow& row = window.ListView().GetRow(0);
    const auto moveTo = [&](int dotsPerInch, const wxRect& proposed) {
        RECT rect{proposed.GetLeft(), proposed.GetTop(), proposed.GetRight() + 1,
                  proposed.GetBottom() + 1};
        ::SendMessageW(static_cast<HWND>(window.GetHWND()), WM_DPICHANGED,
                       MAKEWPARAM(dotsPerInch, dotsPerInch), reinterpret_cast<LPARAM>(&rect));
        wxTheApp->Yield(true);
    };
    const wxRect denser(before.GetPosition(), before.GetSize() * 3 / 2);
    moveTo(144, denser);
    EXPECT_EQ(list.RowHeight(), 24);
    EXPECT_EQ(list.CharacterWidth(), 11);
    EXPECT_EQ(list.GetItemRect(0).GetHeight(), 24);
    EXPECT_GT(list.TextHeight(), textHeight);
    EXPECT_LE(list.TextHeight(), 24);
    EXPECT_EQ(list.CellStarts(row).at(1), 11 * sys::DisplayWidth(row.cells.at(0).text));
    EXPECT_EQ(window.ArrowPicture().GetBitmap().GetSize(), arrow * 3 / 2);
    EXPECT_EQ(window.ArrowPicture().GetSize(), arrow * 3 / 2);
    EXPECT_EQ(window.BackgroundBrush().GetStipple()->GetSize(), texture * 3 / 2);
    // The size the system proposes, as far as the test's display holds it.
    EXPECT_EQ(window.GetSize().GetHeight(), denser.GetHeight());
    EXPECT_GE(window.GetSize().GetWidth(),
              std::min(denser.GetWidth(), wxDisplay(0u).GetGeometry().GetWidth()));
    EXPECT_LE(window.FileList().GetRect().GetRight(), window.GetClientSize().GetWidth());
    moveTo(96, before);
    EXPECT_EQ(list.RowHeight(), 16);
    EXPECT_EQ(list.CharacterWidth(), 7);
    EXPECT_EQ(list.GetItemRect(0).GetHeight(), 16);
    EXPECT_EQ(list.TextHeight(), textHeight);
    EXPECT_EQ(window.ArrowPicture().GetBitmap().GetSize(), arrow);
    EXPECT_EQ(window.BackgroundBrush().GetStipple()->GetSize(), texture);
    // A least size kept from the denser display would hold the window larger than it was.
    EXPECT_EQ(window.GetRect(), before);
    EXPECT_LE(window.GetMinSize().GetWidth(), before.GetWidth());
    EXPECT_LE(window.GetMinSize().GetHeight(), before.GetHeight());
    EXPECT_LE(window.FileList().GetRect().GetRight(), window.GetClientSize().GetWidth());
    EXPECT_LE(window.FileList().GetRect().GetBottom(), window.GetClientSize().GetHeight());
}
#endif

// At the first start, with no size of its own yet, the window is wide enough for the rows of an
// ordinary folder of photos: each new name can be read whole without scrolling.
TEST_F(MainDialogTest, AtTheFirstStartTheNewNamesOfAFolderOfPhotosShowWhole) {
    const std::string folder = photos / "Pictures/2024-05-03";
    MakeFolder(photos / "Pictures");
    MakeFolder(folder);
    for (int i = 0; i < 50; ++i) {
        WriteFile(folder + "/IMG_" + std::to_string(1000 + i) + ".JPG", "", kFirst + i);
    }
    CVeltraneDlg& window = Open({folder});
    ASSERT_EQ(window.ListView().GetCount(), 50);
    const FileListBox& list = window.FileList();
    const wxSize layout = window.ConvertDialogToPixels(wxSize(417, 283));
    EXPECT_GE(window.GetClientSize().GetWidth(), layout.GetWidth());
    EXPECT_EQ(window.GetClientSize().GetHeight(), layout.GetHeight());
    for (int i = 0; i < window.ListView().GetCount(); ++i) {
        const ListRow& row = window.ListView().GetRow(i);
        const int end = list.CellStarts(row).at(2) +
                        FileListBox::kPixelsPerCharacter * sys::DisplayWidth(row.cells.at(2).text);
        ASSERT_LE(end, list.GetClientSize().GetWidth()) << row.cells.at(2).text;
    }
}

TEST_F(MainDialogTest, CancelSavesTheRememberedDestinationsAndCloses) {
    WriteFile(photos / "a.jpg", "a", kFirst);
    CVeltraneDlg& window = Open({photos.Path()});
    Press(ids::kCancel);
    EXPECT_EQ(window.GetReturnCode(), ids::kCancel);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(Exists(photos / "a.jpg"));
    CloseDialog();
    EXPECT_EQ(ReadFile(TablePath()), "\r\n" + Record({"DestDir", photos.Path()}) +
                                         Record({"DirMap", photos.Path(), photos.Path()}));
}

TEST_F(MainDialogTest, AClosingSessionStillSavesTheRememberedDestinations) {
    WriteFile(photos / "a.jpg", "a", kFirst);
    CVeltraneDlg& window = Open({photos.Path()});
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, window.GetId());
    close.SetEventObject(&window);
    close.SetCanVeto(false);
    window.ProcessWindowEvent(close);
    CloseDialog();
    EXPECT_EQ(ReadFile(TablePath()), "\r\n" + Record({"DestDir", photos.Path()}) +
                                         Record({"DirMap", photos.Path(), photos.Path()}));
}

TEST_F(MainDialogTest, OptionsComeFromTheProfile) {
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "RECURSIVEDIR", 0));
    ASSERT_TRUE(profile.WriteProfileInt("Config", "SHOWFULLPATH", 0));
    WriteFile(photos / "a.jpg", "a", kFirst);
    WriteFile(photos / "sub/b.jpg", "b", kFirst + 60);
    CVeltraneDlg& window = Open({photos.Path()});
    EXPECT_TRUE(window.KeepName());
    EXPECT_FALSE(window.Subfolders());
    EXPECT_FALSE(window.FullPath());
    ASSERT_EQ(window.ListView().GetCount(), 1);
    EXPECT_EQ(Cell(0, 2), "20040123-102334_a.jpg");
}

// A sidecar takes its photo's name unless the profile's "PAIRS" is 0.
TEST_F(MainDialogTest, PairsComeFromTheProfile) {
    WriteFile(photos / "IMG_1.JPG", "a", kFirst);
    WriteFile(photos / "IMG_1.xmp", "b", kFirst + 60);
    for (const int pairs : {1, 0}) {
        ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "PAIRS", pairs));
        CVeltraneDlg& window = Open({photos.Path()});
        ASSERT_EQ(window.ListView().GetCount(), 2);
        EXPECT_EQ(Cell(1, 2),
                  photos / (pairs != 0 ? "20040123-102334.xmp" : "20040123-102434.xmp"));
        CloseDialog();
    }
}

struct SourceCase {
    const char* name;
    std::vector<std::string> files;  // relative to the photo folder; "" for the folder itself
    bool sameFolder;
};

void PrintTo(const SourceCase& value, std::ostream* out) {
    *out << value.name;
}

class SourceFolderChoice : public MainDialogTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(SourceFolderChoice, SelectsTheFolderTheSourcesShare) {
    TempFolder other;
    WriteFile(photos / "a.jpg", "a", kFirst);
    WriteFile(photos / "b.jpg", "b", kFirst);
    WriteFile(other / "c.jpg", "c", kFirst);
    std::vector<std::string> parameters;
    for (const std::string& file : GetParam().files) {
        parameters.push_back(file == "other" ? other / "c.jpg"
                             : file.empty()  ? photos.Path() + "/"
                                             : photos / file);
    }
    CVeltraneDlg& window = Open(parameters);
    const int selected = window.SourceList().SelectedItem();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(window.SourceList().ItemText(selected),
              GetParam().sameFolder ? photos.Path() : std::string());
    EXPECT_EQ(window.DestinationList().SelectedItem(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    MainDialog, SourceFolderChoice,
    testing::Values(SourceCase{"FilesOfOneFolder", {"a.jpg", "b.jpg", "A.JPG"}, true},
                    SourceCase{"FolderWithTrailingSeparator", {""}, true},
                    SourceCase{"FilesOfTwoFolders", {"a.jpg", "other"}, false}),
    [](const testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

// On POSIX names that differ in letter case are two folders; on Windows they are one, and the
// remembered folder is the source.
TEST_F(MainDialogTest, ARememberedFolderInOtherLetterCaseIsTheSourceOnlyWhereCaseIsIgnored) {
    const std::string upper = home / "PHOTOS";
    const std::string lower = home / "photos";
    MakeFolder(lower);
    WriteFile(TablePath(), "\nDestDir," + upper + "\nDirMap," + upper + "," + upper + "\n");
    CVeltraneDlg& window = Open({lower});
#ifdef _WIN32
    EXPECT_EQ(Texts(window.SourceList()), (std::vector<std::string>{upper}));
    EXPECT_EQ(window.SourceList().SelectedItem(), 0);
#else
    EXPECT_EQ(Texts(window.SourceList()), (std::vector<std::string>{upper, lower}));
    EXPECT_EQ(window.SourceList().SelectedItem(), 1);
#endif
    EXPECT_EQ(window.DestinationList().SelectedItem(), 0);
}

#ifdef _WIN32
// Only Windows gives the window a window menu, and a minimised window to drag.
TEST_F(MainDialogTest, TheWindowMenuOpensTheAboutBoxAndADraggedWindowShowsTheIcon) {
    CVeltraneDlg& window = Open({});
    const auto handle = static_cast<HWND>(window.GetHandle());
    const HMENU menu = ::GetSystemMenu(handle, FALSE);
    const int count = ::GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(::GetMenuItemID(menu, count - 1), 16u);
    char text[128] = {};
    ::GetMenuStringA(menu, count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), "veltrane のﾊﾞｰｼﾞｮﾝ情報(&A)...");

    prompter.onModal.push_back([](wxDialog& about) {
        EXPECT_NE(dynamic_cast<CAboutDlg*>(&about), nullptr);
        ui::PressButton(about, CAboutDlg::kOk);
        return about.GetReturnCode();
    });
    ::SendMessageA(handle, WM_SYSCOMMAND, 16, 0);
    EXPECT_EQ(prompter.modalCount, 1);

    ASSERT_TRUE(window.GetIcon().IsOk());
    EXPECT_EQ(::SendMessageA(handle, WM_QUERYDRAGICON, 0, 0),
              reinterpret_cast<LRESULT>(window.GetIcon().GetHICON()));
}
#endif

}  // namespace
