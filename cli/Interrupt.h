#pragma once

#include <string>

// Ctrl-C for the tool. Until a run begins nothing has been touched, and the tool ends at once,
// whatever it is doing (a reader stuck in a file included), with its line on standard error and
// exit status 130. Once the run begins, Ctrl-C only asks it to stop after the current file, so
// that its rows and counts are still printed.

// Catches Ctrl-C from here on: the first thing the tool does, so that none comes unanswered.
void CatchInterrupt();

// The line written when Ctrl-C ends the tool (in the user's language, once it is known).
void SetInterruptLine(const std::string& line);

// From here on Ctrl-C asks the run to stop rather than ending the tool.
void InterruptStopsRun();

// Whether Ctrl-C asked the run to stop.
bool RunInterrupted();
