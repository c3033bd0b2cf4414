// Several processes that use one table at once: each one's changes reach the table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "progress/SilentProgress.h"
#include "store/Destinations.h"
#include "sys/FileLock.h"
#include "sys/FileReplace.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

const std::string kTable = "\r\n\"DestDir\",\"/old\"\r\n\"DirMap\",\"/in\",\"/old\"\r\n";

std::unique_ptr<PlanModel> MakeModel() {
    return std::make_unique<PlanModel>(std::vector<std::string>{});
}

// The destination the table maps folder to, or "" when it maps nothing.
std::string RememberedFor(const std::string& table, const std::string& folder) {
    CKstDBMgr store;
    EXPECT_EQ(store.OpenDatabase(table), 1);
    auto model = MakeModel();
    LoadDestinations(*model, store);
    const auto found = model->folderMap.find(PathName(folder));
    if (found == model->folderMap.end()) {
        return {};
    }
    return FindPathById(model->destinations, found->second)->GetPath();
}

// In a child process: loads the table, says so on loaded, waits until go closes, then maps
// folder to destination and saves. Exits 0 when the save succeeded.
[[noreturn]] void MapAndSave(const std::string& table, const std::string& folder,
                             const std::string& destination, int loaded, int go) {
    CKstDBMgr store;
    auto model = MakeModel();
    if (store.OpenDatabase(table) == 0) {
        ::_exit(2);
    }
    LoadDestinations(*model, store);
    char byte = 0;
    if (::write(loaded, "!", 1) != 1 || ::read(go, &byte, 1) != 0) {
        ::_exit(3);
    }
    model->folderMap[PathName(folder)] = FindOrAddPath(model->destinations, destination).GetID();
    ::_exit(SaveDestinations(*model, store) == 0 ? 0 : 1);
}

int WaitFor(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Eight processes load the table, then all save at once, each with a mapping of its own.
TEST(SharedTable, ProcessesSavingAtOnceKeepEachOthersMappings) {
    TempFolder temp;
    const std::string table = WriteFile(temp / "veltrane.csv", kTable);
    constexpr int kSavers = 8;
    int loaded[2];
    int go[2];
    ASSERT_EQ(::pipe(loaded), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> savers;
    for (int i = 0; i < kSavers; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            MapAndSave(table, "/in" + std::to_string(i), "/out" + std::to_string(i), loaded[1],
                       go[0]);
        }
        savers.push_back(child);
    }
    ::close(go[0]);
    for (int i = 0; i < kSavers; ++i) {
        char byte = 0;
        ASSERT_EQ(::read(loaded[0], &byte, 1), 1);
    }
    ::close(go[1]);  // every saver has loaded: all save now
    for (const pid_t saver : savers) {
        EXPECT_EQ(WaitFor(saver), 0);
    }
    ::close(loaded[0]);
    ::close(loaded[1]);

    for (int i = 0; i < kSavers; ++i) {
        EXPECT_EQ(RememberedFor(table, "/in" + std::to_string(i)), "/out" + std::to_string(i));
    }
    EXPECT_EQ(RememberedFor(table, "/in"), "/old");
}

// A save waits while another holds the table's lock, and then reads what that one wrote.
TEST(SharedTable, ASaveWaitsForTheLockAndReadsTheTableAfterIt) {
    TempFolder temp;
    const std::string table = WriteFile(temp / "veltrane.csv", kTable);
    int loaded[2];
    int go[2];
    ASSERT_EQ(::pipe(loaded), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(go[1]);
        MapAndSave(table, "/mine", "/m", loaded[1], go[0]);
    }
    ::close(go[0]);
    char byte = 0;
    ASSERT_EQ(::read(loaded[0], &byte, 1), 1);
    sys::FileLock lock;
    ASSERT_EQ(lock.Lock(temp / ".veltrane.csv.lock", true), 0);
    ::close(go[1]);
    // Time for the child to reach the lock. Were it not waiting there, it would have written
    // its table by now, and the one written next would lose its mapping.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(sys::ReplaceFileContents(table, kTable + "\"DestDir\",\"/o\"\r\n"
                                                       "\"DirMap\",\"/other\",\"/o\"\r\n"),
              0);
    lock.Unlock();
    EXPECT_EQ(WaitFor(child), 0);
    ::close(loaded[0]);
    ::close(loaded[1]);

    EXPECT_EQ(RememberedFor(table, "/mine"), "/m");
    EXPECT_EQ(RememberedFor(table, "/other"), "/o");
}

}  // namespace
