/*
 * Checks the planner's knowledge of which names are taken in a folder, by files on disk or by
 * names already planned. A "no" must be certain, while a "maybe" may be wrong, so doubtful names
 * and folders count as possibly taken. MayExist is tested against real folders, first for what it
 * rules out and then for its single listing of each folder; StateOf and AddPlanned are tested with
 * several folders asked in turn.
 */
#include <gtest/gtest.h>

#include "plan/ExistingNames.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(ExistingNames, SaysNoOnlyForNamesNoEntryHasInAnyLetterCase) {
    testing_support::ScopedPlatform posix(sys::CodePage::Utf8, sys::PathSyntax::Posix);
    TempFolder folder;
    WriteFile(folder / "20040123-102334.JPG", "x");
    testing_support::MakeFolder(folder / "20040123-102335.jpg");  // a folder takes the name too
    ExistingNames names;
    EXPECT_TRUE(names.MayExist(folder.Path(), "20040123-102334.JPG"));
    EXPECT_TRUE(names.MayExist(folder.Path(), "20040123-102334.jpg"));
    EXPECT_TRUE(names.MayExist(folder.Path(), "20040123-102335.jpg"));
    EXPECT_FALSE(names.MayExist(folder.Path(), "20040123-102336.jpg"));
    EXPECT_TRUE(names.MayExist(folder.Path(), "写真.jpg")) << "other bytes are never ruled out";
    // A folder that is not there gives no listing to rule a name out with, so the answer stays
    // "may exist".
    EXPECT_TRUE(names.MayExist(folder / "missing-folder", "a.jpg"));
}

TEST(ExistingNames, ListsEachFolderOnceSoLaterFilesAreItsConcern) {
    testing_support::ScopedPlatform posix(sys::CodePage::Utf8, sys::PathSyntax::Posix);
    TempFolder folder;
    ExistingNames names;
    EXPECT_FALSE(names.MayExist(folder.Path(), "a.jpg"));
    WriteFile(folder / "a.jpg", "made after the listing");
    EXPECT_FALSE(names.MayExist(folder.Path(), "a.jpg"));
    EXPECT_TRUE(ExistingNames().MayExist(folder.Path(), "a.jpg"));
}

// Files planned by time come from folder after folder: each name planned counts in its own folder
// only, however the folders take turns, and under the path syntax's rule for the folder's case.
TEST(ExistingNames, KnowsEachFolderItsOwnPlannedNamesAsFoldersTakeTurns) {
    struct Case {
        sys::PathSyntax syntax;
        const char* plannedIn;
        const char* askedIn;
        const char* asked;
        ExistingNames::NameState expected;
    };
    using State = ExistingNames::NameState;
    // File names match in any letter case even under POSIX syntax, so X.JPG finds x.jpg. Only the
    // folder follows the syntax: "A" is another folder than "a" under POSIX, but the same one
    // under Windows.
    const Case cases[] = {
        {sys::PathSyntax::Posix, "a", "a", "x.jpg", State::Planned},
        {sys::PathSyntax::Posix, "a", "a", "X.JPG", State::Planned},
        {sys::PathSyntax::Posix, "a", "b", "x.jpg", State::Absent},
        {sys::PathSyntax::Posix, "a", "A", "x.jpg", State::Absent},
        {sys::PathSyntax::Windows, "a", "A", "x.jpg", State::Planned},
        {sys::PathSyntax::Windows, "a", "b", "x.jpg", State::Absent},
    };
    for (const Case& c : cases) {
        testing_support::ScopedPlatform platform(sys::CodePage::Utf8, c.syntax);
        TempFolder folder;
        const std::string root = folder.Path() + "/";
        for (const char* sub : {"a", "b", "A"}) {
            testing_support::MakeFolder(folder / sub);
        }
        ExistingNames names;
        // Every folder is looked at before and after, so that none is the one looked at last.
        for (const char* sub : {"a", "b", "A"}) {
            EXPECT_EQ(names.StateOf(root + sub, "y.jpg"), State::Absent);
        }
        names.AddPlanned(root + c.plannedIn, "x.jpg");
        // Ends on "b", so the name planned in "a" must be found again after other folders were
        // looked at.
        for (const char* sub : {"b", "A", "a", "b"}) {
            EXPECT_EQ(names.StateOf(root + sub, "y.jpg"), State::Absent) << sub;
        }
        EXPECT_EQ(names.StateOf(root + c.askedIn, c.asked), c.expected)
            << c.plannedIn << " then " << c.askedIn << "/" << c.asked;
        EXPECT_EQ(names.StateOf(root + c.plannedIn, "x.jpg"), State::Planned);
    }
}

}  // namespace
