// Saving a table must never lose the one on disk: a save that cannot finish leaves the old table
// whole, and a process killed at any moment leaves either the old or the new table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "store/KstCsvFile.h"
#include "store/KstDatabase.h"
#include "tests/store/Records.h"
#include "tests/support/TempFolder.h"

namespace {

using store_testing::Record;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

const std::string oldTable = "\r\n\"DestDir\",\"/old\"\r\n";

// A small RAM file system of its own, so that a test can fill it or make it read-only. Only
// root may mount; elsewhere the mount is refused and the test is skipped.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& folder) : folder(folder) {
        testing_support::MakeFolder(folder);
        mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    ~SmallFileSystem() {
        if (mounted) {
            ::umount2(folder.c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool IsMounted() const { return mounted; }
    bool MakeReadOnly() {
        return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string folder;
    bool mounted = false;
};

std::size_t EntriesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

// Opens the table, adds records of about 200 KB in all, and deletes the store, which saves.
void SaveBigTable(const std::string& table) {
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(table), 1);
    for (int i = 0; i < 2000; ++i) {
        store.GetCurrentEngine()->GetFile()->AddRecord(
            Record({"DestDir", "/photos/" + std::string(80, 'x') + std::to_string(i)}));
    }
}

TEST(SaveSafety, ReadOnlyFolderKeepsTheOldTable) {
    TempFolder temp;
    const std::string folder = temp / "data";
    const bool root = ::geteuid() == 0;
    SmallFileSystem small(folder);
    if (root && !small.IsMounted()) {
        GTEST_SKIP() << "root ignores permissions, and mounting a file system was refused";
    }
    const std::string table = WriteFile(folder + "/veltrane.csv", oldTable);
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        store.GetCurrentEngine()->GetFile()->AddRecord(Record({"DestDir", "/new"}));
        if (root) {
            ASSERT_TRUE(small.MakeReadOnly());
        } else {
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        }
    }
    EXPECT_EQ(ReadFile(table), oldTable);
    EXPECT_EQ(EntriesIn(folder), 1u);
    ::chmod(folder.c_str(), 0755);
}

TEST(SaveSafety, FullDiskKeepsTheOldTable) {
    TempFolder temp;
    const std::string folder = temp / "data";
    SmallFileSystem small(folder);
    if (!small.IsMounted()) {
        GTEST_SKIP()
            << "filling a disk needs a small file system of its own, which only root may mount";
    }
    const std::string table = WriteFile(folder + "/veltrane.csv", oldTable);
    SaveBigTable(table);
    EXPECT_EQ(ReadFile(table), oldTable);
    EXPECT_EQ(EntriesIn(folder), 1u) << "the temporary file is removed";
}

void AddTaggedRecords(CKstFile& file, char tag) {
    for (int i = 0; i < 5000; ++i) {
        file.AddRecord(Record({"DestDir", "/photos/" + std::string(40, tag) + std::to_string(i)}));
    }
}

// The bytes of a table of about 330 KB whose records are tagged with tag.
std::string TableBytes(const std::string& path, char tag) {
    {
        CKstCsvFile file(path);
        EXPECT_TRUE(file.Open(true));
        AddTaggedRecords(file, tag);
    }
    return ReadFile(path);
}

// Saves the two tables over table in turn until killed, once it has said on ready that it is
// about to start. Both objects stay changed, so every Close saves again and the process spends
// nearly all its time saving.
[[noreturn]] void SaveForever(const std::string& table, int ready) {
    CKstCsvFile first(table);
    CKstCsvFile second(table);
    AddTaggedRecords(first, 'a');
    AddTaggedRecords(second, 'b');
    if (::write(ready, "!", 1) != 1) {
        ::_exit(1);
    }
    for (;;) {
        second.Close();
        first.Close();
    }
}

TEST(SaveSafety, KilledSaveLeavesTheOldOrTheNewTable) {
    TempFolder temp;
    const std::string first = TableBytes(temp / "first.csv", 'a');
    const std::string second = TableBytes(temp / "second.csv", 'b');
    const std::string table = WriteFile(temp / "data/veltrane.csv", first);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(1, 60);
    for (int kill = 0; kill < 20; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveForever(table, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the saving process stopped by itself";

        const std::string found = ReadFile(table);
        ASSERT_TRUE(found == first || found == second)
            << "after kill " << kill << " the table holds " << found.size() << " bytes, neither "
            << first.size() << " nor " << second.size() << " of a whole table";
    }
}

}  // namespace
