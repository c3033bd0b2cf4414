#include "plan/WorkerPool.h"

#include <utility>

WorkerPool::WorkerPool(std::size_t helpers, ThreadStarter starter)
    : helpers(helpers), starter(std::move(starter)) {}

void WorkerPool::Add(Job job) {
    {
        const std::lock_guard guard(lock);
        jobs.push_back(std::move(job));
        StartHelperIfWanted();
    }
    changed.notify_one();
}

void WorkerPool::StartHelperIfWanted() {
    if (!started || !canStart || idle > 0 || threads.size() >= helpers || jobs.empty()) {
        return;
    }
    HelperThread helper([this] { Work(); }, starter);
    if (!helper.Started()) {
        canStart = false;  // the threads there are do the rest
        return;
    }
    threads.push_back(std::move(helper));
}

// Takes jobs until there are none and none is running, which could add more.
void WorkerPool::Work() {
    std::unique_lock guard(lock);
    for (;;) {
        ++idle;
        changed.wait(guard, [this] { return !jobs.empty() || running == 0; });
        --idle;
        if (jobs.empty()) {
            return;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        ++running;
        StartHelperIfWanted();  // for the jobs still waiting
        guard.unlock();
        job();
        guard.lock();
        if (--running == 0 && jobs.empty()) {
            changed.notify_all();
        }
    }
}

void WorkerPool::Run() {
    {
        const std::lock_guard guard(lock);
        started = true;
    }
    Work();
    // No job runs any more, so none can start a helper.
    for (HelperThread& thread : threads) {
        thread.Join();
    }
}
