/*
 * Checks that a WorkerPool finishes jobs that add further jobs, with no helpers, with four, and
 * with four that cannot be started.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "plan/WorkerPool.h"

namespace {

// Fails as std::thread does when the system has no threads left, so the calling thread must do all
// the work.
std::thread NoThread(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Each job adds two more until depth runs out: 2^(depth+1) - 1 jobs in all.
void AddJobs(WorkerPool& pool, int depth, std::atomic<int>& ran, std::set<std::thread::id>& threads,
             std::mutex& lock) {
    // The job holds references to the test's locals, so Run must not return before the last job
    // has ended.
    pool.Add([&pool, depth, &ran, &threads, &lock] {
        ++ran;
        {
            const std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
        }
        if (depth > 0) {
            AddJobs(pool, depth - 1, ran, threads, lock);
            AddJobs(pool, depth - 1, ran, threads, lock);
        }
    });
}

TEST(WorkerPool, RunsEveryJobAndEveryJobTheyAdd) {
    struct Case {
        std::size_t helpers;
        WorkerPool::ThreadStarter starter;
        bool callerAlone;
    };
    for (const Case& c : {Case{0, {}, true}, Case{4, {}, false}, Case{4, NoThread, true}}) {
        WorkerPool pool(c.helpers, c.starter);
        std::atomic<int> ran{0};
        std::set<std::thread::id> threads;
        std::mutex lock;
        AddJobs(pool, 9, ran, threads, lock);
        pool.Run();
        EXPECT_EQ(ran, 1023) << c.helpers;
        // With working helpers the scheduler decides which threads get jobs, so the set is checked
        // just where the caller works alone.
        if (c.callerAlone) {
            EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
        }
    }
}

}  // namespace
