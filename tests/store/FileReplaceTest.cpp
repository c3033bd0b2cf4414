/*
 * Calls sys::ReplaceFileContents on paths in a temporary folder and judges each call by its
 * result, 0 or an errno value, and by what is on disk afterwards. Names lists the folder, so a
 * temporary file left behind shows up as an extra entry.
 */
#include "sys/FileReplace.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

#ifndef _WIN32
TEST(ReplaceFileContents, ReplacesTheFileAndKeepsItsPermissions) {
    TempFolder temp;
    // The old text is the longer one, so overwriting it in place without truncating would leave a
    // tail.
    const std::string path = WriteFile(temp / "t.csv", "old contents, longer than the new");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(sys::ReplaceFileContents(path, "new"), 0);
    EXPECT_EQ(ReadFile(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"t.csv"});
}
#endif

TEST(ReplaceFileContents, CreatesAMissingFile) {
    TempFolder temp;
    // The length 5 counts a, NUL, b, CR and LF; without it the string would end after the a.
    ASSERT_EQ(sys::ReplaceFileContents(temp / "t.csv", std::string("a\0b\r\n", 5)), 0);
    EXPECT_EQ(ReadFile(temp / "t.csv"), std::string("a\0b\r\n", 5));
}

TEST(ReplaceFileContents, ReportsAMissingFolder) {
    TempFolder temp;
    EXPECT_EQ(sys::ReplaceFileContents(temp / "missing/t.csv", "x"), ENOENT);
    EXPECT_TRUE(Names(temp.Path()).empty());
}

TEST(ReplaceFileContents, AFolderInTheWayStaysAndNoTemporaryIsLeft) {
    TempFolder temp;
    // The folder t.csv is not empty, so clearing it out of the way would also be noticed.
    testing_support::MakeFolder(temp / "t.csv/inside");
    EXPECT_NE(sys::ReplaceFileContents(temp / "t.csv", "x"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(temp / "t.csv/inside"));
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"t.csv"});
}

}  // namespace
