#pragma once

#include <string>
#include <vector>

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "progress/IProgressMessage.h"
#include "run/IRunRecorder.h"

// The renames of a run: the id of each entry of the plan that was renamed, in the order of the
// run. Ids are never given twice in a process, so a later plan cannot be mistaken for this one.
using RenameLog = std::vector<int>;

struct RunCounts {
    int successes = 0;
    int failures = 0;
    int leftOut = 0;       // source files the plan left out (a message row stands for each)
    bool aborted = false;  // the user stopped the run before its last row
    int stoppedAt = -1;    // when aborted: the first row the run did not reach
    int notTried = 0;      // when aborted: the operations of the rows it did not reach
    // The run touched nothing: its record could not hold the plan (the C error number).
    int recordError = 0;
    RenameLog renamed{};  // the renames that succeeded (copies are not logged)
};

// Carries out the planned rows of view, in order, marking each row with its outcome, showing
// the run in progress and stopping when it is aborted there. Renames that succeed are logged,
// so that UndoRenames (run/JournalUndo.h) can take them back.
[[nodiscard]] RunCounts ExecutePlan(PlanModel& model, IListBoxView& view,
                                    ProgressMessage& progress);
// The same, telling recorder every operation before the first and each outcome as it happens.
// A recorder that cannot hold the plan stops the run before it touches anything.
[[nodiscard]] RunCounts ExecutePlan(PlanModel& model, IListBoxView& view, ProgressMessage& progress,
                                    IRunRecorder& recorder);

// Whether the rows show planned files and every one of them is already where the plan puts it:
// a run would do nothing.
bool AllThereAlready(PlanModel& model, IListBoxView& view);

// The summary of a run, as the user reads it when the run is over; a stopped run's says how many
// files it did not reach.
std::string RunSummaryText(const RunCounts& counts);

// Marks each row from counts.stoppedAt on whose operation the stopped run never tried "not
// done", for a report that shows the rows no longer as a plan still to carry out.
void MarkNotTried(PlanModel& model, IListBoxView& view, const RunCounts& counts);

// The text shown for a rename or copy of source to destination that failed with error.
std::string FileOpErrorText(const std::string& destination, int error, const std::string& source);
