/*
 * Checks the byte comparison of two files, first over a table of contents and then for paths that
 * are the same, missing or folders. The table's files are written anew under the same two names
 * for each row, inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "sys/FileContents.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

struct ContentsCase {
    const char* what;
    std::string first;
    std::string second;  // bytes of the second file
    bool same;
};

TEST(SameContents, ComparesTheBytesOfTwoFiles) {
    const std::string big(200000, 'p');  // more than one buffer of reading
    const ContentsCase cases[] = {
        {"equal bytes", "photo", "photo", true},
        {"empty files", "", "", true},
        {"one byte apart at the start", "photo", "Photo", false},
        {"one byte apart past the first buffer", big, big.substr(0, 199999) + "q", false},
        {"equal past the first buffer", big, big, true},
        {"another size", "photo", "photos", false},
    };
    const TempFolder folder;
    for (const ContentsCase& contentsCase : cases) {
        const std::string a = WriteFile(folder / "a", contentsCase.first);
        const std::string b = WriteFile(folder / "b", contentsCase.second);
        EXPECT_EQ(sys::SameContents(a, b), contentsCase.same) << contentsCase.what;
        // Asked the other way round as well, so that a longer second file and a longer first one
        // are both covered.
        EXPECT_EQ(sys::SameContents(b, a), contentsCase.same) << contentsCase.what;
    }
}

TEST(SameContents, IsTrueForOneFileAndFalseWhenOneIsMissing) {
    const TempFolder folder;
    const std::string a = WriteFile(folder / "a", "photo");
    EXPECT_TRUE(sys::SameContents(a, a));
    EXPECT_FALSE(sys::SameContents(a, folder / "missing"));
    // One path given twice is still not enough: the file must be there to be read.
    EXPECT_FALSE(sys::SameContents(folder / "missing", folder / "missing"));
    EXPECT_FALSE(sys::SameContents(folder.Path(), folder.Path() + "/."))
        << "a folder holds no bytes to compare";
}

}  // namespace
