#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "sys/FileOps.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ModifiedTime;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(RenameNoReplace, MovesAFileToAFreeName) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "photo");
    EXPECT_EQ(sys::RenameNoReplace(folder / "a.jpg", folder / "b.jpg"), 0);
    EXPECT_FALSE(Exists(folder / "a.jpg"));
    EXPECT_EQ(ReadFile(folder / "b.jpg"), "photo");
}

TEST(RenameNoReplace, NeverReplacesAnExistingFile) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "new");
    WriteFile(folder / "b.jpg", "precious");
    EXPECT_EQ(sys::RenameNoReplace(folder / "a.jpg", folder / "b.jpg"), EEXIST);
    EXPECT_EQ(ReadFile(folder / "a.jpg"), "new");
    EXPECT_EQ(ReadFile(folder / "b.jpg"), "precious");
}

TEST(RenameNoReplace, ReportsAMissingSource) {
    TempFolder folder;
    EXPECT_EQ(sys::RenameNoReplace(folder / "gone.jpg", folder / "b.jpg"), ENOENT);
}

TEST(CopyNoOverwrite, KeepsContentTimeAndPermissions) {
    TempFolder folder;
    const std::string source = WriteFile(folder / "a.jpg", std::string(300000, 'x'), 1074853414);
    ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
    testing_support::MakeFolder(folder / "out");

    ASSERT_EQ(sys::CopyNoOverwrite(source, folder / "out/b.jpg"), 0);
    EXPECT_EQ(ReadFile(folder / "out/b.jpg"), ReadFile(source));
    EXPECT_EQ(ModifiedTime(folder / "out/b.jpg"), 1074853414);
    struct stat copied {};
    ASSERT_EQ(::stat((folder / "out/b.jpg").c_str(), &copied), 0);
    EXPECT_EQ(copied.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(folder / "out"), 1) << "no temporary file may stay behind";
}

TEST(CopyNoOverwrite, NeverOverwritesAndLeavesNothingBehind) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "new");
    WriteFile(folder / "out/b.jpg", "precious", 1000000);
    EXPECT_EQ(sys::CopyNoOverwrite(folder / "a.jpg", folder / "out/b.jpg"), EEXIST);
    EXPECT_EQ(ReadFile(folder / "out/b.jpg"), "precious");
    EXPECT_EQ(ModifiedTime(folder / "out/b.jpg"), 1000000);
    EXPECT_EQ(FilesIn(folder / "out"), 1);
}

TEST(CopyNoOverwrite, ReportsWhatWentWrong) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "x");
    EXPECT_EQ(sys::CopyNoOverwrite(folder / "gone.jpg", folder / "b.jpg"), ENOENT);
    EXPECT_EQ(sys::CopyNoOverwrite(folder / "a.jpg", folder / "no-such-folder/b.jpg"), ENOENT);
    EXPECT_FALSE(Exists(folder / "b.jpg"));
}

// A copy killed at any moment leaves either no file or the whole file under the destination name.
TEST(CopyNoOverwrite, AKilledCopyNeverLeavesAPartialFile) {
    TempFolder folder;
    const std::string content(48 << 20, 'p');
    const std::string source = WriteFile(folder / "big.mov", content);
    const std::string destination = folder / "out/big.mov";
    testing_support::MakeFolder(folder / "out");

    for (int delayMs : {0, 2, 5, 10, 20, 40}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::_exit(sys::CopyNoOverwrite(source, destination));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        if (Exists(destination)) {
            EXPECT_EQ(std::filesystem::file_size(destination), content.size())
                << "killed after " << delayMs << " ms";
            std::filesystem::remove(destination);
        }
        std::filesystem::remove_all(folder / "out");
        testing_support::MakeFolder(folder / "out");
    }
}

}  // namespace
