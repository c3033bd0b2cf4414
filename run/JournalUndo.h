#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plan/PlanModel.h"
#include "run/Execute.h"
#include "run/JournalFormat.h"

// Taking a run back from its journal, at any time after the run. Nothing that changed since the
// run is overwritten or removed: a renamed file moves back only while it is still at its new
// name with the size and time it had and its old name is free; a copy is removed only while it
// is still the file the run made (its recorded identity, its size and time) and its original,
// opened without following a link, is still the file the run copied (its identity, size and
// time) and holds the copy's bytes, read byte for byte: so nothing is lost by it.

enum class UndoOutcome {
    Restored,      // the renamed file has its old name again
    CopyRemoved,   // the copy made by the run is gone
    Missing,       // nothing stands at the new name any more
    Changed,       // what stands at the new name is not the file the run left there
    OldNameTaken,  // another file has the old name
    OriginalGone,  // the copy's original is gone or changed: the copy may be all that is left
    CopyDiffers,   // the copy's bytes and its original's differ: the copy may hold the only ones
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
    bool malformed = false;       // the journal breaks its format: nothing was touched
    // A path of the journal outside its run's folders (malformed is then set too).
    std::string outside;
    int lockError =
        0;  // the journal's lock could not be taken (the C error number): nothing was touched
    // When every step of the run was taken back: what the run remembered, to be taken back too
    // (TakeBackRemembered, plan/DestinationChoice.h).
    std::vector<RememberedFolder> remembered;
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

// What the user is told about a run before it is taken back.
struct RunDescription {
    std::string folder;                // the deepest one holding every file the run touched
    std::vector<std::string> sources;  // as the user gave them; none in an older journal
    std::size_t files = 0;             // the operations it planned
    std::int64_t written = 0;  // when its journal was last written (seconds since 1970, UTC)
};

// The run of journal as the user knows it; nothing when the journal cannot be read.
std::optional<RunDescription> DescribeRun(const std::string& journal);

// The newest run recorded in folder (the data folder, ending with its separator).
LastRun FindLastRun(const std::string& folder);

// Takes back the run of the journal at path, and marks the journal so that it is never taken
// back twice. A journal already taken back, or unreadable, gives an empty report. The journal's
// lock is held meanwhile (another undo waits), and each step taken back is recorded, so that an
// undo cut short is finished by the next one.
[[nodiscard]] UndoReport UndoRun(const std::string& journal);

// Takes back the run that contents describe, every step as UndoRun does; nothing is recorded.
UndoReport UndoContents(const JournalContents& contents);

// Gives every file of the model's plan that a run renamed (renamed, its log) its old name back,
// where it can, through UndoContents, latest rename first.
void UndoRenames(const PlanModel& model, const RenameLog& renamed);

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
// Why the undo of journal was refused whole (a report that is malformed).
std::string RefusalText(const UndoReport& report, const std::string& journal);
