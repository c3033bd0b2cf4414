#pragma once

#include <cstddef>
#include <functional>
#include <thread>

// The one way the core starts a thread: a helper beside the caller's thread that runs one piece
// of work, joined at the latest when the object ends. A thread the system cannot give is no
// failure: the helper then holds none (Started is false) and never runs the work, and the caller
// does it itself, each in its own way (all the work on its own thread, or a value where taken).
class HelperThread {
public:
    // Starts a thread running work; throws std::system_error when it cannot, as std::thread
    // does (a seam for the tests of a system out of threads).
    using Starter = std::function<std::thread(std::function<void()> work)>;

    HelperThread() = default;
    // Starts work on a thread of its own (by starter when one is given).
    explicit HelperThread(std::function<void()> work, const Starter& starter = {});
    ~HelperThread() { Join(); }
    HelperThread(HelperThread&& other) noexcept = default;
    // Joins the thread held before taking other's.
    HelperThread& operator=(HelperThread&& other) noexcept;
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // Whether the work runs (or ran) on a thread that is not joined yet.
    bool Started() const { return thread.joinable(); }
    // Waits until the work has returned; nothing when no thread was started or it was joined.
    void Join();

private:
    std::thread thread;
};

// Runs work on count threads at once, the caller's among them: count - 1 helpers as far as they
// can be started, then the caller's; returns once every one has returned from work, which must
// share itself out (each call takes what is left).
void RunOnThreads(std::size_t count, const std::function<void()>& work);
