#pragma once

#include <string>
#include <vector>

// Taking a run back from its journal, at any time after the run. Nothing that changed since the
// run is overwritten or removed: a renamed file moves back only while it is still at its new
// name with the size and time it had and its old name is free; a copy is removed only while it
// is still the very file the run made.

enum class UndoOutcome {
    Restored,      // the renamed file has its old name again
    CopyRemoved,   // the copy made by the run is gone
    Missing,       // nothing stands at the new name any more
    Changed,       // what stands at the new name is not the file the run left there
    OldNameTaken,  // another file has the old name
    Failed,        // the rename back or the removal failed (error)
};

struct UndoStep {
    std::string source;       // the name before the run
    std::string destination;  // the name the run gave, or the copy it made
    bool copy = false;
    UndoOutcome outcome = UndoOutcome::Failed;
    int error = 0;  // the C error number of a failed step
};

struct UndoReport {
    std::vector<UndoStep> steps;  // in the reverse order of the run
    int failures = 0;             // steps that left a file alone or failed
};

enum class LastRunState {
    None,        // no run to take back: none was recorded, or the last one was taken back
    Running,     // the last run is still going
    Ended,       // the last run ended and can be taken back
    Unfinished,  // the process of the last run ended before the run did (it was killed)
};

struct LastRun {
    std::string journal;  // the journal's path; empty when state is None
    LastRunState state = LastRunState::None;
};

// The newest run recorded in folder (the data folder, ending with its separator).
LastRun FindLastRun(const std::string& folder);

// Takes back the run of the journal at path, and marks the journal so that it is never taken
// back twice. A journal already taken back, or unreadable, gives an empty report.
UndoReport UndoRun(const std::string& journal);

// Marks the unfinished run of journal as one the user keeps: it is no longer offered at start-up,
// and can still be taken back.
void KeepRun(const std::string& journal);

// Whether step left a file as it was (a row the user should read).
inline bool LeftAlone(const UndoStep& step) {
    return step.outcome != UndoOutcome::Restored && step.outcome != UndoOutcome::CopyRemoved;
}

// The word that says how step went ("restored", "removed", "left alone").
std::string UndoWord(const UndoStep& step);
// Why step left a file as it is; empty for a step that succeeded.
std::string UndoReason(const UndoStep& step);
