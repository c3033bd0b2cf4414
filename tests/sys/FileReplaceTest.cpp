/*
 * Gives files new contents through sys::ReplaceFileContents and checks that the result is whole
 * and that the folder around it is left tidy. The call returns 0 or an error code, writes through
 * a temporary named after the file and the writer's process number, and follows links to the file
 * they end at. The tests list the folder afterwards, so that a forgotten temporary shows up as an
 * extra name.
 */
#include "sys/FileReplace.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Names beginning with a dot are included, which is how leftover temporaries are seen. The order
// is whatever the system gives, so a caller that expects several names has to sort them.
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
    // The old text is longer than the new, so writing over it without cutting the file off would
    // leave a tail and fail the comparison.
    const std::string path = WriteFile(temp / "t.csv", "old contents, longer than the new");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(sys::ReplaceFileContents(path, "new"), 0);
    EXPECT_EQ(ReadFile(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the bits for the file type, which st_mode also holds, and keeps the
    // permissions and the special bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"t.csv"});
}
#endif

#ifndef _WIN32
// The table may be a link into a synchronised folder: the link stays and its target changes.
TEST(ReplaceFileContents, ReplacesTheTargetOfALink) {
    TempFolder temp;
    const std::string target = WriteFile(temp / "real/t.csv", "old");
    testing_support::MakeFolder(temp / "data");
    // Two links in a row: data/t.csv leads to link.csv beside it, and that leads to ../real/t.csv.
    // Each step is resolved from the folder the link lies in.
    ASSERT_EQ(::symlink("../real/t.csv", (temp / "data/link.csv").c_str()), 0);
    ASSERT_EQ(::symlink("link.csv", (temp / "data/t.csv").c_str()), 0);
    // The link's text is joined to its folder as it stands, so the ".." remains in the result.
    EXPECT_EQ(sys::FinalPath(temp / "data/t.csv"), temp / "data/../real/t.csv");

    ASSERT_EQ(sys::ReplaceFileContents(temp / "data/t.csv", "new"), 0);
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(temp / "data/t.csv"));
    // Any temporary in the target's folder must be gone as well.
    EXPECT_EQ(Names(temp / "real"), std::vector<std::string>{"t.csv"});
}

// A temporary says whose it is: those of ended processes go, those still written stay.
TEST(ReplaceFileContents, RemovesTheTemporariesOfEndedWritersOnly) {
    TempFolder temp;
    // A child that ends at once supplies a process number that was real and is no longer in use.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        ::_exit(0);
    }
    // Until it is waited for, an ended child remains as a zombie and its number still counts as
    // existing, so the temporary would look as if it were in use.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string stale = ".t.csv." + std::to_string(ended) + ".tmp";
    // The parent of the test process serves as a writer that is still running.
    const std::string live = ".t.csv." + std::to_string(::getppid()) + ".tmp";
    // Three names that must stay: the temporary of another table although its writer has ended,
    // one whose process number is no number, and one without the leading dot.
    const std::vector<std::string> others = {".u.csv." + std::to_string(ended) + ".tmp",
                                             ".t.csv.12x.tmp", "t.csv.a1B2c3"};
    for (const std::string& name :
         std::vector<std::string>{stale, live, others[0], others[1], others[2]}) {
        WriteFile(temp / name, "part");
    }
    ASSERT_EQ(sys::ReplaceFileContents(temp / "t.csv", "new"), 0);
    std::vector<std::string> names = Names(temp.Path());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"t.csv", live, others[0], others[1], others[2]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}
#endif

// A process number no process has: its temporary is removed on every system.
TEST(ReplaceFileContents, RemovesTheTemporaryOfAProcessThatIsGone) {
    TempFolder temp;
    // The number is 2^32 - 6. It fits 32 bits without a sign but not with one, where it would turn
    // into -6.
    WriteFile(temp / ".t.csv.4294967290.tmp", "part");
    ASSERT_EQ(sys::ReplaceFileContents(temp / "t.csv", "new"), 0);
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"t.csv"});
}

TEST(ReplaceFileContents, CreatesAMissingFile) {
    TempFolder temp;
    // The length is given because the text holds a null byte, at which a plain literal would end.
    // The five bytes are a, null, b, CR and LF, and they must come back unchanged, without
    // line-end conversion.
    ASSERT_EQ(sys::ReplaceFileContents(temp / "t.csv", std::string("a\0b\r\n", 5)), 0);
    EXPECT_EQ(ReadFile(temp / "t.csv"), std::string("a\0b\r\n", 5));
}

TEST(ReplaceFileContents, ReportsAMissingFolder) {
    TempFolder temp;
    EXPECT_EQ(sys::ReplaceFileContents(temp / "missing/t.csv", "x"), ENOENT);
    // The missing folder is not made, so nothing at all appears.
    EXPECT_TRUE(Names(temp.Path()).empty());
}

TEST(ReplaceFileContents, AFolderInTheWayStaysAndNoTemporaryIsLeft) {
    TempFolder temp;
    // The folder stands under the file's own name and is not empty, so it cannot be replaced by a
    // rename.
    testing_support::MakeFolder(temp / "t.csv/inside");
    EXPECT_NE(sys::ReplaceFileContents(temp / "t.csv", "x"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(temp / "t.csv/inside"));
    EXPECT_EQ(Names(temp.Path()), std::vector<std::string>{"t.csv"});
}

}  // namespace
