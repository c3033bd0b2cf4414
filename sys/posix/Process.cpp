/*
 * Wraps the process calls for the process's number, another process's existence, standard error
 * and the arguments.
 */
#include "sys/Process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

unsigned long CurrentProcessId() {
    return static_cast<unsigned long>(::getpid());
}

bool ProcessMayRun(unsigned long id) {
    const auto pid = static_cast<pid_t>(id);
    // kill takes 0 and negative numbers for process groups, and a number too large for pid_t would
    // be cut to some other process's. With a 32-bit pid_t, 4294967297 becomes 1 and is refused.
    if (pid <= 0 || static_cast<unsigned long>(pid) != id) {
        return false;
    }
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

void WriteStandardErrorInSignal(const char* text, std::size_t length) {
    const ssize_t written = ::write(STDERR_FILENO, text, length);
    (void)written;  // nothing can be done about it here
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

ProgramArguments TakeProgramArguments(int argc, char** argv) {
    return {std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), {}};
}

}  // namespace sys
