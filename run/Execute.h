#pragma once

#include <string>

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "run/IRunRecorder.h"

struct RunCounts {
    int successes = 0;
    int failures = 0;
    int leftOut = 0;  // source files the plan left out (a message row stands for each)
    bool aborted = false;  // the user stopped the run before its last row
    // The run touched nothing: its record could not hold the plan (the C error number).
    int recordError = 0;
};

// Carries out the planned rows of view, in order, marking each row with its outcome. Renames
// that succeed are logged so that UndoRenames (run/JournalUndo.h) can take them back.
RunCounts ExecutePlan(PlanModel& model, IListBoxView& view);
// The same, telling recorder every operation before the first and each outcome as it happens.
// A recorder that cannot hold the plan stops the run before it touches anything.
RunCounts ExecutePlan(PlanModel& model, IListBoxView& view, IRunRecorder& recorder);

// The summary of a run, as the user reads it when the run is over.
std::string RunSummaryText(const RunCounts& counts);

// The text shown for a rename or copy of source to destination that failed with error.
std::string FileOpErrorText(const std::string& destination, int error, const std::string& source);
