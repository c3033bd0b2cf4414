#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "plan/HelperThread.h"

// Runs jobs, and the jobs they add, on the calling thread and a few helper threads until none is
// left. A helper starts only when a job waits and no thread is free to take it, so that a few
// jobs start none; a helper that cannot be started is done without: the calling thread alone
// still runs every job.
class WorkerPool {
public:
    using Job = std::function<void()>;
    using ThreadStarter = HelperThread::Starter;

    explicit WorkerPool(std::size_t helpers, ThreadStarter starter = {});

    // Adds a job; from any thread, also from a running job.
    void Add(Job job);
    // Runs the jobs added until all have ended, then lets the helpers go.
    void Run();

private:
    void Work();
    // With lock held: starts a helper when a job waits for a thread.
    void StartHelperIfWanted();

    std::size_t helpers;
    ThreadStarter starter;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> jobs;
    std::size_t running = 0;  // jobs taken and not yet ended
    std::size_t idle = 0;     // threads waiting for a job
    bool started = false;     // Run has begun
    bool canStart = true;     // no helper has failed to start
    std::vector<HelperThread> threads;
};
