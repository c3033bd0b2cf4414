/*
 * Answers questions about processes and standard error, and turns the command line into code-page
 * names. Arguments are read in UTF-16, so that those the code page cannot hold exactly are
 * noticed.
 */
#include "sys/Process.h"

#include <io.h>
// clang-format off
#include <windows.h>
#include <shellapi.h>  // after windows.h, whose types it uses
// clang-format on

#include <cstdio>
#include <utility>

#include "sys/windows/WideNames.h"

namespace sys {

unsigned long CurrentProcessId() {
    return ::GetCurrentProcessId();
}

bool ProcessMayRun(unsigned long id) {
    // SYNCHRONIZE is the one right the wait below needs.
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        // No such process; any other refusal leaves the question open.
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    // A process object is signalled once its process ends; the zero timeout asks without waiting.
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return !ended;
}

void WriteStandardErrorInSignal(const char* text, std::size_t length) {
    (void)::_write(2, text, static_cast<unsigned>(length));
}

bool StandardErrorIsTerminal() {
    return ::_isatty(::_fileno(stderr)) != 0;
}

ProgramArguments TakeProgramArguments(int, char**) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    ProgramArguments taken;
    // Index 0 is the program itself. A null list yields no arguments.
    for (int i = 1; wide != nullptr && i < count; ++i) {
        CodePageName name = ToCodePage(wide[i]);
        if (!name.exact) {
            // Copied, because the bytes are moved into names below, which takes inexact names as
            // well.
            taken.outsideCodePage.push_back(name.bytes);
        }
        taken.names.push_back(std::move(name.bytes));
    }
    ::LocalFree(wide);
    return taken;
}

}  // namespace sys
