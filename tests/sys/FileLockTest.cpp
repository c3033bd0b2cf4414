/*
 * Checks that a file lock keeps a second holder waiting and that the lock file is made only on
 * request. Lock returns 0 on success.
 */
#include "sys/FileLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::TempFolder;

TEST(FileLock, ASecondHolderWaitsUntilTheFirstLetsGo) {
    TempFolder temp;
    const std::string path = temp / ".t.csv.lock";
    sys::FileLock first;
    ASSERT_EQ(first.Lock(path, true), 0);
    EXPECT_TRUE(first.IsHeld());

    // Written by the second thread while this one reads it, hence atomic.
    std::atomic<bool> taken{false};
    std::thread second([&] {
        sys::FileLock lock;
        if (lock.Lock(path, false) == 0) {
            taken = true;
        }
    });
    // Gives the second thread time to reach its Lock; if it is slower, the next check still
    // passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(taken) << "taken while the first still held it";
    // Must come before the join, as the second thread ends only once it gets the lock.
    first.Unlock();
    second.join();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(first.IsHeld());
}

TEST(FileLock, OnlyCreateMakesTheLockFile) {
    TempFolder temp;
    sys::FileLock lock;
    EXPECT_NE(lock.Lock(temp / "missing.lock", false), 0);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(Exists(temp / "missing.lock"));
    // The same object can be used again after a failed attempt.
    EXPECT_EQ(lock.Lock(temp / "missing.lock", true), 0);
    EXPECT_TRUE(Exists(temp / "missing.lock"));
}

}  // namespace
