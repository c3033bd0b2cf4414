#include "cli/Interrupt.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "sys/Process.h"

namespace {

constexpr int kExitInterrupted = 130;  // as a shell reports a command ended by Ctrl-C

// The handler reads only these: lock-free atomics and a line that is never freed.
std::atomic<bool> stopsRun{false};
volatile std::sig_atomic_t interrupted = 0;
// Until the language is known: nothing has been touched yet.
std::atomic<const char*> line{"veltrane-cli: stopped by Ctrl-C; nothing was renamed or copied\n"};

extern "C" void OnInterrupt(int) {
    if (stopsRun.load()) {
        interrupted = 1;
        return;
    }
    const char* text = line.load();
    sys::WriteStandardErrorInSignal(text, std::strlen(text));
    std::_Exit(kExitInterrupted);
}

}  // namespace

void CatchInterrupt() {
    static_assert(std::atomic<bool>::is_always_lock_free &&
                  std::atomic<const char*>::is_always_lock_free);
    std::signal(SIGINT, OnInterrupt);
}

void SetInterruptLine(const std::string& text) {
    // Each line is kept for good: the handler may be reading an earlier one.
    const std::string* kept = new std::string("veltrane-cli: " + text + "\n");
    line.store(kept->c_str());
}

void InterruptStopsRun() {
    stopsRun.store(true);
}

bool RunInterrupted() {
    return interrupted != 0;
}
