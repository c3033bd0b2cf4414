#include "plan/TaskPool.h"

#include <system_error>
#include <utility>

TaskPool::TaskPool(std::size_t helpers, ThreadStarter starter)
    : helpers(helpers), starter(std::move(starter)) {
    if (!this->starter) {
        this->starter = [](std::function<void()> work) { return std::thread(std::move(work)); };
    }
}

void TaskPool::Add(Task task) {
    {
        const std::lock_guard guard(lock);
        tasks.push_back(std::move(task));
        StartHelperIfWanted();
    }
    changed.notify_one();
}

void TaskPool::StartHelperIfWanted() {
    if (!started || !canStart || idle > 0 || threads.size() >= helpers || tasks.empty()) {
        return;
    }
    try {
        threads.push_back(starter([this] { Work(); }));
    } catch (const std::system_error&) {
        canStart = false;  // the threads there are do the rest
    }
}

// Takes tasks until there are none and none is running, which could add more.
void TaskPool::Work() {
    std::unique_lock guard(lock);
    for (;;) {
        ++idle;
        changed.wait(guard, [this] { return !tasks.empty() || running == 0; });
        --idle;
        if (tasks.empty()) {
            return;
        }
        Task task = std::move(tasks.front());
        tasks.pop_front();
        ++running;
        StartHelperIfWanted();  // for the tasks still waiting
        guard.unlock();
        task();
        guard.lock();
        if (--running == 0 && tasks.empty()) {
            changed.notify_all();
        }
    }
}

void TaskPool::Run() {
    {
        const std::lock_guard guard(lock);
        started = true;
    }
    Work();
    // No task runs any more, so none can start a helper.
    for (std::thread& thread : threads) {
        thread.join();
    }
}
