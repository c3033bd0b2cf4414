// veltrane-cli and the table of remembered destinations it shares with the window.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::CliResult;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC

class CliTableTest : public ::testing::Test {
protected:
    // The tool's error lines in their English words.
    CliResult Run(const std::vector<std::string>& arguments) {
        return testing_support::RunCli(
            arguments, {"TZ=UTC0", "XDG_DATA_HOME=" + home / "data", "LANG=en_US.UTF-8"});
    }

    TempFolder home;
    TempFolder photos;
};

// Photos and photos are two folders here: --to one of them never copies into the other.
TEST_F(CliTableTest, AFolderInOtherLetterCaseIsAnotherDestination) {
    testing_support::MakeFolder(home / "Photos");
    testing_support::MakeFolder(home / "photos");
    WriteFile(photos / "a.jpg", "a", kNine);
    ASSERT_EQ(Run({"--run", "--to", home / "Photos", photos.Path()}).exitCode, 0);
    WriteFile(photos / "b.jpg", "b", kNine + 1);
    const CliResult result = Run({"--run", "--to", home / "photos", photos.Path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Exists(home / "photos/20040123-090001.jpg"));
    EXPECT_FALSE(Exists(home / "Photos/20040123-090001.jpg"));
    EXPECT_EQ(ReadFile(home / "data/veltrane/veltrane.csv"),
              "\r\n\"DestDir\",\"" + home / "Photos" + "\"\r\n\"DestDir\",\"" + home / "photos" +
                  "\"\r\n\"DirMap\",\"" + photos.Path() + "\",\"" + home / "photos" + "\"\r\n");
}

// Without the table nobody knows where the files were meant to go: renaming them in place
// instead of copying them would be a silent change of plan.
TEST_F(CliTableTest, ATableThatCannotBeReadStopsARunThatDoesNotSayWhereTo) {
    const std::string table = home / "t.csv";
    testing_support::MakeFolder(table + "/inside");  // there, but no file to read
    WriteFile(photos / "a.jpg", "a", kNine);
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--run", "--table", table, photos.Path()}, {"--table", table, photos.Path()}}) {
        const CliResult refused = Run(arguments);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find("cannot read the table " + table), std::string::npos)
            << refused.err;
        EXPECT_TRUE(refused.out.empty());
        EXPECT_TRUE(Exists(photos / "a.jpg"));
    }

    const CliResult inPlace = Run({"--run", "--in-place", "--table", table, photos.Path()});
    EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
    EXPECT_NE(inPlace.err.find("left as it is"), std::string::npos) << inPlace.err;
    EXPECT_TRUE(Exists(photos / "20040123-090000.jpg"));
    EXPECT_TRUE(std::filesystem::is_directory(table + "/inside"));
}

// A table kept elsewhere through a link stays a link; its target takes the new records.
TEST_F(CliTableTest, ATableThatIsALinkKeepsTheLinkAndChangesItsTarget) {
    const std::string target = WriteFile(home / "sync/veltrane.csv", "");
    testing_support::MakeFolder(home / "data/veltrane");
    ASSERT_EQ(::symlink(target.c_str(), (home / "data/veltrane/veltrane.csv").c_str()), 0);
    WriteFile(photos / "a.jpg", "a", kNine);
    ASSERT_EQ(Run({"--run", "--in-place", photos.Path()}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(home / "data/veltrane/veltrane.csv"));
    EXPECT_EQ(ReadFile(target), "\r\n\"DestDir\",\"" + photos.Path() + "\"\r\n\"DirMap\",\"" +
                                    photos.Path() + "\",\"" + photos.Path() + "\"\r\n");
}

// The table is saved once the journal holds the plan, before the first file is touched: a run
// that does not start, its journal unwritable, remembers nothing.
TEST_F(CliTableTest, ARunWhoseJournalCannotBeWrittenRemembersNothing) {
    const std::string table = home / "t.csv";
    WriteFile(photos / "a.jpg", "a", kNine);
    testing_support::MakeFolder(home / "out");
    const CliResult result = testing_support::RunCli(
        {"--run", "--to", home / "out", "--table", table, photos.Path()},
        {"TZ=UTC0", "XDG_DATA_HOME=" + WriteFile(home / "not-a-folder", ""), "LANG=en_US.UTF-8"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_TRUE(Exists(photos / "a.jpg"));
    EXPECT_FALSE(Exists(home / "out/20040123-090000.jpg"));
    EXPECT_EQ(ReadFile(table).find("DirMap"), std::string::npos) << ReadFile(table);
}

// A table in a folder that has become read-only cannot be saved: the tool says so.
TEST_F(CliTableTest, ATableThatCannotBeSavedIsReported) {
    const std::string folder = home / "ro";
    testing_support::MakeFolder(folder);
    const bool root = ::geteuid() == 0;
    // Root writes into any folder: it needs a file system that is read-only as a whole.
    if (root && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "root ignores permissions, and mounting a file system was refused";
    }
    const std::string table = WriteFile(folder + "/t.csv", "");
    const int madeReadOnly =
        root ? ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr)
             : ::chmod(folder.c_str(), 0555);
    ASSERT_EQ(madeReadOnly, 0);
    WriteFile(photos / "a.jpg", "a", kNine);
    const CliResult result = Run({"--run", "--in-place", "--table", table, photos.Path()});
    if (root) {
        ::umount2(folder.c_str(), MNT_DETACH);
    } else {
        ::chmod(folder.c_str(), 0755);
    }
    EXPECT_NE(result.err.find("cannot save the table " + table + ": "), std::string::npos)
        << result.err;
    EXPECT_TRUE(Exists(photos / "20040123-090000.jpg"));
}

}  // namespace
