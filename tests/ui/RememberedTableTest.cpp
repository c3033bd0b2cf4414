// The window and the table of remembered destinations it shares with veltrane-cli.
#include <filesystem>

#include "MainDialogFixture.h"
#include "plan/SourceFolder.h"
#include "progress/SilentProgress.h"
#include "store/Destinations.h"
#include "tests/support/ScopedPlatform.h"

namespace {

using namespace testing_support;

// What veltrane-cli does meanwhile: maps folder to destination in the table and saves.
void MapElsewhere(const std::string& table, const std::string& folder,
                  const std::string& destination) {
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(table), 1);
    PlanModel model;
    LoadDestinations(model, store);
    model.folderMap[PathName(folder)] = FindOrAddPath(model.destinations, destination).GetID();
    ASSERT_EQ(SaveDestinations(model, store), 0);
}

TEST_F(MainDialogTest, SavingKeepsWhatAnotherProgramSavedWhileTheWindowWasOpen) {
    WriteFile(photos / "a.jpg", "a", kFirst);
    Open({photos.Path()});
    MapElsewhere(TablePath(), "/elsewhere", "/out");
    Press(ids::kCancel);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(ReadFile(TablePath()), "\r\n" + Record({"DestDir", "/out"}) +
                                         Record({"DestDir", photos.Path()}) +
                                         Record({"DirMap", "/elsewhere", "/out"}) +
                                         Record({"DirMap", photos.Path(), photos.Path()}));
}

TEST_F(MainDialogTest, ATableThatCannotBeSavedIsReportedInAMessageBox) {
    WriteFile(photos / "a.jpg", "a", kFirst);
    Open({photos.Path()});
    std::filesystem::remove_all(home / "data");  // the table's folder is gone
    Press(ids::kCancel);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(
        prompter.asked[0].text.find("行き先の記録 " + TablePath() + " を保存できませんでした。"),
        0u)
        << prompter.asked[0].text;
    EXPECT_EQ(prompter.asked[0].buttons, ui::Buttons::Ok);
}

// Under Windows path syntax folders are one folder in any letter case: the window picks the
// remembered folder and copies, as veltrane-cli and the plan do. (Planning itself cannot be
// watched here: the files of a POSIX file system are not found under Windows syntax.)
TEST_F(MainDialogTest, UnderWindowsSyntaxARememberedFolderInOtherLetterCaseIsTheSource) {
    const ScopedPlatform windows(sys::CodePage::Utf8, sys::PathSyntax::Windows);
    TempFolder destination;
    const std::string upper = home / "PHOTOS";
    const std::string lower = home / "photos";
    WriteFile(lower + "/a.jpg", "a", kFirst);
    WriteFile(TablePath(), "\nDestDir," + destination.Path() + "\nDirMap," + upper + "," +
                               destination.Path() + "\n");
    CVeltraneDlg& window = Open({lower});
    EXPECT_EQ(Texts(window.SourceList()), std::vector<std::string>{upper});
    EXPECT_EQ(window.SourceList().SelectedItem(), 0);
    EXPECT_EQ(window.DestinationList().SelectedItem(), 1);
    EXPECT_TRUE(window.Model().copyMode);
    EXPECT_TRUE(CopiesElsewhere(window.Model(), PathName(lower))) << "the plan's own decision";
}

}  // namespace
