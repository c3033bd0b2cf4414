#include "plan/HelperThread.h"

#include <system_error>
#include <utility>
#include <vector>

HelperThread::HelperThread(std::function<void()> work, const Starter& starter) {
    try {
        thread = starter ? starter(std::move(work)) : std::thread(std::move(work));
    } catch (const std::system_error&) {
        // None: the caller does the work.
    }
}

HelperThread& HelperThread::operator=(HelperThread&& other) noexcept {
    if (this != &other) {
        Join();
        thread = std::move(other.thread);
    }
    return *this;
}

void HelperThread::Join() {
    if (thread.joinable()) {
        thread.join();
    }
}

void RunOnThreads(std::size_t count, const std::function<void()>& work) {
    std::vector<HelperThread> helpers;
    for (std::size_t i = 1; i < count; ++i) {
        HelperThread helper(work);
        if (!helper.Started()) {
            break;  // no more threads: the ones there are do the rest
        }
        helpers.push_back(std::move(helper));
    }
    work();
    // The helpers are joined as they end.
}
