/*
 * Checks a lookup that answers from a folder listing and says no only when that listing rules a
 * name out. The listing is read at the first question about a folder and kept by the object, and a
 * folder that is missing rules out nothing.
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
    // Case is ignored even under POSIX syntax, so a yes may come from a differently spelled name.
    EXPECT_TRUE(names.MayExist(folder.Path(), "20040123-102334.jpg"));
    EXPECT_TRUE(names.MayExist(folder.Path(), "20040123-102335.jpg"));
    EXPECT_FALSE(names.MayExist(folder.Path(), "20040123-102336.jpg"));
    EXPECT_TRUE(names.MayExist(folder.Path(), "写真.jpg")) << "other bytes are never ruled out";
    EXPECT_TRUE(names.MayExist(folder / "missing-folder", "a.jpg"));
}

TEST(ExistingNames, ListsEachFolderOnceSoLaterFilesAreItsConcern) {
    testing_support::ScopedPlatform posix(sys::CodePage::Utf8, sys::PathSyntax::Posix);
    TempFolder folder;
    ExistingNames names;
    // This question makes the listing, so it must come before the file is written.
    EXPECT_FALSE(names.MayExist(folder.Path(), "a.jpg"));
    WriteFile(folder / "a.jpg", "made after the listing");
    EXPECT_FALSE(names.MayExist(folder.Path(), "a.jpg"));
    EXPECT_TRUE(ExistingNames().MayExist(folder.Path(), "a.jpg"));
}

}  // namespace
