#include "cli/Interrupt.h"

#include <algorithm>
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
    // Lines live in slots of their own that are never freed: the handler may be reading the last
    // one while the next is written. The tool sets two lines at most.
    static char slots[4][512];
    static std::size_t next = 0;
    char* slot = slots[next++ % 4];
    const std::string full = "veltrane-cli: " + text + "\n";
    const std::size_t length = std::min(full.size(), sizeof slots[0] - 1);
    std::memcpy(slot, full.data(), length);
    slot[length] = '\0';
    line.store(slot);
}

void InterruptStopsRun() {
    stopsRun.store(true);
}

bool RunInterrupted() {
    return interrupted != 0;
}
