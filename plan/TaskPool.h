#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs tasks, and the tasks they add, on the calling thread and a few helper threads until none is
// left. A helper starts only when a task waits and no thread is free to take it, so that a few
// tasks start none; a helper that cannot be started is done without: the calling thread alone
// still runs every task.
class TaskPool {
public:
    using Task = std::function<void()>;
    // Starts a thread running work; throws std::system_error when it cannot (as std::thread does).
    using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

    explicit TaskPool(std::size_t helpers, ThreadStarter starter = {});

    // Adds a task; from any thread, also from a running task.
    void Add(Task task);
    // Runs the tasks added until all have ended, then lets the helpers go.
    void Run();

private:
    void Work();
    // With lock held: starts a helper when a task waits for a thread.
    void StartHelperIfWanted();

    std::size_t helpers;
    ThreadStarter starter;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Task> tasks;
    std::size_t running = 0;  // tasks taken and not yet ended
    std::size_t idle = 0;     // threads waiting for a task
    bool started = false;     // Run has begun
    bool canStart = true;     // no helper has failed to start
    std::vector<std::thread> threads;
};
