#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// A read-only source gives a read-only copy (Windows keeps only that of the permission bits).
TEST(CopyNoOverwrite, KeepsContentTimeAndPermissions) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string source = WriteFile(folder / "a.jpg", std::string(300000, 'x'), 1074853414);
    fs::permissions(source, fs::perms::owner_read | fs::perms::group_read);
    const fs::perms sourcePerms = fs::status(source).permissions();
    testing_support::MakeFolder(folder / "out");
    const std::string copy = folder / "out/b.jpg";

    ASSERT_EQ(sys::CopyNoOverwrite(source, copy), 0);
    EXPECT_EQ(ReadFile(copy), ReadFile(source));
    EXPECT_EQ(ModifiedTime(copy), 1074853414);
    EXPECT_EQ(fs::status(copy).permissions(), sourcePerms);
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(FilesIn(folder / "out"), 1) << "no temporary file may stay behind";
    for (const std::string& file : {source, copy}) {
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    }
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

#ifndef _WIN32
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
#endif

}  // namespace
