// The core's one way of starting a thread, and what it does when the system gives none.
#include "plan/HelperThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace {

// Join waits for the work to end, so the count read after it is final, and Started is false from
// then on.
TEST(HelperThread, RunsTheWorkBesideTheCallerUntilJoined) {
    std::atomic<int> runs{0};
    HelperThread helper([&] { ++runs; });
    ASSERT_TRUE(helper.Started());
    helper.Join();
    EXPECT_FALSE(helper.Started());
    EXPECT_EQ(runs, 1);
}

// The second argument makes the thread; its exception must not leave the constructor, and Join
// must do nothing.
TEST(HelperThread, WithoutAThreadTheWorkIsLeftToTheCaller) {
    bool ran = false;
    HelperThread helper([&] { ran = true; },
                        [](std::function<void()>) -> std::thread {
                            throw std::system_error(
                                std::make_error_code(std::errc::resource_unavailable_try_again));
                        });
    EXPECT_FALSE(helper.Started());
    helper.Join();
    EXPECT_FALSE(ran);
}

// Assigning over a running std::thread ends the program, so the first helper is joined before it
// is replaced.
TEST(HelperThread, AHelperMovedIntoAnotherIsJoinedFirst) {
    std::atomic<int> runs{0};
    HelperThread helper([&] { ++runs; });
    helper = HelperThread([&] { ++runs; });
    helper.Join();
    EXPECT_EQ(runs, 2);
}

TEST(RunOnThreads, EveryThreadTakesItsShareUntilNoneIsLeft) {
    std::atomic<int> next{0};
    std::atomic<int> calls{0};
    std::atomic<int> done{0};
    RunOnThreads(4, [&] {
        ++calls;
        // Each number is drawn once; every thread stops at its first draw of 1000 or more, so done
        // is exactly 1000.
        while (next++ < 1000) {
            ++done;
        }
    });
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(done, 1000);
}

}  // namespace
