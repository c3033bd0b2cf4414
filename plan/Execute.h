#pragma once

#include <string>

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "progress/IRunRecorder.h"

struct RunCounts {
    int successes = 0;
    int failures = 0;
    bool aborted = false;  // the user stopped the run before its last row
};

// Carries out the planned rows of view, in order, marking each row with its outcome. Renames
// that succeed are logged so that UndoRenames can take them back.
RunCounts ExecutePlan(PlanModel& model, IListBoxView& view);
// The same, telling recorder every operation before the first and each outcome as it happens.
RunCounts ExecutePlan(PlanModel& model, IListBoxView& view, ui::IRunRecorder& recorder);

// The summary of a run, as the user reads it when the run is over.
std::string RunSummaryText(const RunCounts& counts);

// Gives every file renamed by the latest run its old name back, where it can.
void UndoRenames(PlanModel& model);

// The text shown for a rename or copy of source to destination that failed with error.
std::string FileOpErrorText(const std::string& destination, int error, const std::string& source);
