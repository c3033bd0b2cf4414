#include "sys/Process.h"

#include <windows.h>

namespace sys {

unsigned long CurrentProcessId() {
    return ::GetCurrentProcessId();
}

bool ProcessMayRun(unsigned long id) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        // No such process; any other refusal leaves the question open.
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return !ended;
}

}  // namespace sys
