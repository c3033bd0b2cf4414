/*
 * Checks how source paths turn into folders and when a folder's files count as copied elsewhere.
 * Sources are gathered into a PathList, then reduced either to the one folder they share or to a
 * list of distinct folders. The copy check looks a folder up in the model's folderMap and compares
 * it with the destination found there. Path syntax and code page change the answers, so each test
 * sets its platform before it builds any path.
 */
#include <gtest/gtest.h>

#include "plan/PlanModel.h"
#include "plan/SourceFolder.h"
#include "progress/SilentProgress.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

PathList Sources(const std::vector<std::string>& paths) {
    PathList list;
    for (const std::string& path : paths) {
        FindOrAddPath(list, path);
    }
    return list;
}

TEST(CommonSourceFolder, IsTheFolderAllSourcesShare) {
    testing_support::NativePlatform native;
    TempFolder folder;
    const std::string a = WriteFile(folder / "in/a.jpg", "a");
    const std::string b = WriteFile(folder / "in/b.jpg", "b");
    const std::string c = WriteFile(folder / "other/c.jpg", "c");
    EXPECT_EQ(CommonSourceFolder(Sources({})), "");
    // A folder given as a source stands for itself, while a file, or a path that doesn't exist,
    // stands for the folder it is in.
    EXPECT_EQ(CommonSourceFolder(Sources({folder / "in"})), folder / "in");
    EXPECT_EQ(CommonSourceFolder(Sources({folder / "in/"})), folder / "in");
    EXPECT_EQ(CommonSourceFolder(Sources({a, b})), folder / "in");
    EXPECT_EQ(CommonSourceFolder(Sources({folder / "in/gone.jpg"})), folder / "in");
    // Both files lie below the temporary folder, but a shared ancestor is not enough: in and other
    // differ, so the result is empty.
    EXPECT_EQ(CommonSourceFolder(Sources({a, c})), "");
#ifdef _WIN32
    EXPECT_EQ(CommonSourceFolder(Sources({"C:\\"})), "C:");
#else
    // The root keeps its slash, since without it the result would be the empty string that means
    // no common folder.
    EXPECT_EQ(CommonSourceFolder(Sources({"/"})), "/");
#endif
}

// In Shift_JIS the second byte of a character can be 0x5C, the same as a backslash, so looking for
// separators byte by byte could cut a character in half.
TEST(CommonSourceFolder, KeepsAWholeDoubleByteCharacter) {
    testing_support::ScopedPlatform windows(sys::CodePage::ShiftJis, sys::PathSyntax::Windows);
    const std::string hyou = testing_support::kHyouShiftJis;
    // Neither path exists here, so each stands for its directory.
    EXPECT_EQ(CommonSourceFolder(Sources({"C:\\" + hyou + "\\a.jpg"})), "C:\\" + hyou);
    EXPECT_EQ(CommonSourceFolder(Sources({"C:\\a.jpg"})), "C:");
}

TEST(SourceFolders, AreEachSourcesFolderOnceInTheSourcesOrder) {
    testing_support::NativePlatform native;
    TempFolder folder;
    const std::string b = WriteFile(folder / "two/b.jpg", "b");
    const std::string c = WriteFile(folder / "two/c.jpg", "c");
    EXPECT_TRUE(SourceFolders(Sources({})).empty());
    // Four sources give two folders: gone.jpg gives the temporary folder, b gives two, and the
    // last two sources repeat these in turn.
    EXPECT_EQ(SourceFolders(Sources({folder / "gone.jpg", b, folder.Path() + "/", c})),
              (std::vector<std::string>{folder.Path(), folder / "two"}));
}

TEST(CopiesElsewhere, OnlyWhenTheMapSendsTheFolderToAnotherFolder) {
    const testing_support::ScopedPlatform windows(sys::CodePage::ShiftJis,
                                                  sys::PathSyntax::Windows);
    PlanModel model;
    const PathName in("/photos/in");
    EXPECT_FALSE(CopiesElsewhere(model, in));
    const PathName& self = FindOrAddPath(model.destinations, std::string("/PHOTOS/IN"));
    // The map holds the ID of a path in model.destinations, so the destination is added there
    // first.
    model.folderMap[in] = self.GetID();
    EXPECT_FALSE(CopiesElsewhere(model, in));
    const PathName& out = FindOrAddPath(model.destinations, std::string("/photos/out"));
    model.folderMap[in] = out.GetID();
    EXPECT_TRUE(CopiesElsewhere(model, in));
}

// Under POSIX syntax a folder in other letter case is another folder: its files are copied.
TEST(CopiesElsewhere, AFolderInOtherLetterCaseIsAnotherFolderUnderPosixSyntax) {
    const testing_support::ScopedPlatform posix(sys::CodePage::Utf8, sys::PathSyntax::Posix);
    PlanModel model;
    const PathName in("/photos/in");
    model.folderMap[in] = FindOrAddPath(model.destinations, std::string("/photos/IN")).GetID();
    EXPECT_TRUE(CopiesElsewhere(model, in));
    // Replaces the entry for the same key, so the folder now maps to its own exact spelling.
    model.folderMap[in] = FindOrAddPath(model.destinations, std::string("/photos/in")).GetID();
    EXPECT_FALSE(CopiesElsewhere(model, in));
}

}  // namespace
