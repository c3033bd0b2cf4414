// Saving a table must never lose the one on disk: a save that cannot finish leaves the old table
// whole, and a process killed at any moment leaves either the old or the new table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// The names in folder other than the table veltrane.csv and its lock file, which stays.
std::vector<std::string> StrayEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "veltrane.csv" && name != ".veltrane.csv.lock") {
            names.push_back(name);
        }
    }
    return names;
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
        CKstFile& file = *store.GetCurrentEngine()->GetFile();
        file.AddRecord(Record({"DestDir", "/new"}));
        if (root) {
            ASSERT_TRUE(small.MakeReadOnly());
        } else {
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        }
        EXPECT_NE(file.Save(), 0) << "a save that fails says so";
    }
    EXPECT_EQ(ReadFile(table), oldTable);
    EXPECT_TRUE(StrayEntries(folder).empty());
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
    EXPECT_TRUE(StrayEntries(folder).empty()) << "the temporary file is removed";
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
// about to start. Both objects are changed again before each save, so the process spends
// nearly all its time saving.
[[noreturn]] void SaveForever(const std::string& table, int ready) {
    CKstCsvFile first(table);
    CKstCsvFile second(table);
    if (::write(ready, "!", 1) != 1) {
        ::_exit(1);
    }
    for (;;) {
        for (CKstCsvFile* file : {&second, &first}) {
            file->RemoveAllRecords();
            AddTaggedRecords(*file, file == &first ? 'a' : 'b');
            file->Close();
        }
    }
}

// Each kill leaves the old or the new table and nothing else that lasts: a temporary can be
// named only for the moment before it replaces the table, and then it says whose it is, so the
// next save removes it.
TEST(SaveSafety, KilledSaveLeavesTheOldOrTheNewTableAndNoTemporary) {
    TempFolder temp;
    const std::string first = TableBytes(temp / "first.csv", 'a');
    const std::string second = TableBytes(temp / "second.csv", 'b');
    const std::string folder = temp / "data";
    const std::string table = WriteFile(folder + "/veltrane.csv", first);
    int killsLeavingATemporary = 0;
    std::vector<std::string> killedTemporaries;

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
        // A process killed before its first save leaves the temporary of an earlier one.
        killedTemporaries.push_back(".veltrane.csv." + std::to_string(child) + ".tmp");
        const std::vector<std::string> strays = StrayEntries(folder);
        for (const std::string& stray : strays) {
            const bool killedOnes = std::find(killedTemporaries.begin(), killedTemporaries.end(),
                                              stray) != killedTemporaries.end();
            EXPECT_TRUE(killedOnes) << stray << " after kill " << kill;
        }
        const bool leftOne =
            std::find(strays.begin(), strays.end(), killedTemporaries.back()) != strays.end();
        killsLeavingATemporary += leftOne ? 1 : 0;
    }
    std::printf("%d of 20 kills left a named temporary for the next save to remove\n",
                killsLeavingATemporary);
    CKstCsvFile last(table);
    AddTaggedRecords(last, 'c');
    EXPECT_EQ(last.Save(), 0);
    EXPECT_TRUE(StrayEntries(folder).empty());
}

}  // namespace
