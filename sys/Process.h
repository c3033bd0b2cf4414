#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sys {

// The arguments the program was started with, after its own name, as the user gave them.
struct ProgramArguments {
    std::vector<std::string> names;
    // The names the code page cannot hold (also in names, as their nearest bytes): they must not
    // be used as paths, since their bytes may name another file.
    std::vector<std::string> outsideCodePage;
};

// argc and argv as main was given them. POSIX: argv's bytes are the names. Windows: the C
// run-time's bytes may be best-fit look-alikes, so the system's wide command line is read instead.
ProgramArguments TakeProgramArguments(int argc, char** argv);

// The number the system gives this process.
unsigned long CurrentProcessId();

// Whether the process with that number may still run: false only when it has certainly ended
// (a process of another user, or one that cannot be asked, may run).
bool ProcessMayRun(unsigned long id);

// Writes text to standard error in one system call, nothing buffered: safe in a signal handler,
// where nothing else of the program may run. No failure is reported.
void WriteStandardErrorInSignal(const char* text, std::size_t length);

// Whether this process's standard error is a terminal (someone reads it as it is written).
bool StandardErrorIsTerminal();

}  // namespace sys
