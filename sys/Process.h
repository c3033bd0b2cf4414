#pragma once

namespace sys {

// The number the system gives this process.
unsigned long CurrentProcessId();

// Whether the process with that number may still run: false only when it has certainly ended
// (a process of another user, or one that cannot be asked, may run).
bool ProcessMayRun(unsigned long id);

}  // namespace sys
