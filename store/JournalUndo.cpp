/*
 * Finds the state of the last recorded run and takes a run back from its journal. UndoRun goes
 * through the operations from last to first, asks WasDone whether each one happened, and has
 * RenameBack or RemoveCopy compare the file on disk with what the journal recorded before touching
 * it. A step that cannot be taken back is reported and the others go on. At the end a mark in the
 * journal keeps the run from being taken back again, and FindLastRun reads that mark.
 */
#include "store/JournalUndo.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>

#include "plan/Execute.h"
#include "plan/PathName.h"
#include "plan/Texts.h"
#include "store/RunJournal.h"
#include "sys/AppendFile.h"
#include "sys/CopyTemporary.h"
#include "sys/FileOps.h"
#include "sys/FileSystem.h"
#include "sys/Process.h"

namespace {

bool SameSizeAndTime(const sys::FileStatus& status, const JournalOperation& operation) {
    return status.isFile && status.size == operation.size && status.modified == operation.modified;
}

// Whether the run carried operation out. An outcome lost to a kill is read from the disk: the
// source gone and its destination there.
bool WasDone(const JournalOperation& operation, const std::optional<JournalOutcome>& outcome) {
    // A recorded outcome decides alone; the disk is asked only without one.
    if (outcome) {
        return outcome->error == 0;
    }
    if (operation.copy) {
        // A copy leaves its source in place, so only the destination can tell. If that name was
        // already taken before the run, what stands there proves nothing, and the copy counts as
        // not made.
        return !operation.destinationTaken && sys::StatusOf(operation.destination).has_value();
    }
    return !sys::StatusOf(operation.source) && sys::StatusOf(operation.destination);
}

UndoStep StepOf(const JournalOperation& operation, UndoOutcome outcome, int error = 0) {
    return {operation.source, operation.destination, operation.copy, outcome, error};
}

UndoStep RenameBack(const JournalOperation& operation) {
    const auto status = sys::StatusOf(operation.destination);
    if (!status) {
        return StepOf(operation, UndoOutcome::Missing);
    }
    if (!SameSizeAndTime(*status, operation)) {
        return StepOf(operation, UndoOutcome::Changed);
    }
    if (sys::StatusOf(operation.source)) {
        return StepOf(operation, UndoOutcome::OldNameTaken);
    }
    const int error = sys::RenameNoReplace(operation.destination, operation.source);
    // The old name may have been taken since the check above; that is reported just as if the
    // check had found it.
    if (error == EEXIST) {
        return StepOf(operation, UndoOutcome::OldNameTaken);
    }
    return StepOf(operation, error == 0 ? UndoOutcome::Restored : UndoOutcome::Failed, error);
}

// A copy whose identity was not recorded (its outcome was lost to a kill) is known only by its
// size and time, which it took from its source.
UndoStep RemoveCopy(const JournalOperation& operation,
                    const std::optional<JournalOutcome>& outcome) {
    const auto status = sys::StatusOf(operation.destination);
    if (!status) {
        return StepOf(operation, UndoOutcome::Missing);
    }
    // A recorded identity tells the run's copy from another file of the same size and time put in
    // its place.
    const bool sameFile = !outcome || !outcome->copyIdentity ||
                          sys::IdentityOf(operation.destination) == outcome->copyIdentity;
    if (!SameSizeAndTime(*status, operation) || !sameFile) {
        return StepOf(operation, UndoOutcome::Changed);
    }
    if (std::remove(operation.destination.c_str()) != 0) {
        return StepOf(operation, UndoOutcome::Failed, errno);
    }
    return StepOf(operation, UndoOutcome::CopyRemoved);
}

// ParseJournal drops a last line that has no line feed, and none is added after mark here, so mark
// has to bring its own.
void AppendMark(const std::string& journal, std::string_view mark) {
    // A kill may have cut the last line short: a line feed first ends it, so the mark is read
    // (an empty line means nothing).
    const std::string line = "\n" + std::string(mark);
    sys::AppendFile file;
    if (file.Open(journal) == 0 && file.Append(line) == 0) {
        file.Sync();
    }
}

}  // namespace

LastRun FindLastRun(const std::string& folder) {
    // The last path is taken as the newest run. When that run was taken back or never began, no
    // older journal is tried.
    const std::vector<std::string> journals = JournalPaths(folder);
    if (journals.empty()) {
        return {};
    }
    const auto contents = ReadJournal(journals.back(), true);
    if (!contents || contents->undone || !contents->begun) {
        return {};
    }
    LastRunState state = LastRunState::Ended;
    // A run marked as kept counts as ended even without its "end" line, so it is not reported as
    // unfinished again.
    if (!contents->ended && !contents->kept) {
        state = sys::ProcessMayRun(contents->process) ? LastRunState::Running
                                                      : LastRunState::Unfinished;
    }
    return {journals.back(), state};
}

UndoReport UndoRun(const std::string& journal) {
    UndoReport report;
    const auto contents = ReadJournal(journal);
    if (!contents || contents->undone || !contents->begun) {
        return report;
    }
    std::set<std::string> copyFolders;
    // Backwards, because a later step may have used a name an earlier one freed. After b became c
    // and a became b, b must go back to a first; otherwise c would find its old name taken. With
    // three operations i takes 2, 1 and 0.
    for (std::size_t i = contents->operations.size(); i-- > 0;) {
        const JournalOperation& operation = contents->operations[i];
        const std::optional<JournalOutcome>& outcome = contents->outcomes[i];
        if (operation.copy) {
            // Noted before the check below, since a copy that was cut short counts as not done and
            // its folder is the one that needs clearing.
            copyFolders.insert(PathName(operation.destination).GetDirectory());
        }
        if (!WasDone(operation, outcome)) {
            continue;
        }
        UndoStep step = operation.copy ? RemoveCopy(operation, outcome) : RenameBack(operation);
        // Read before the step is moved into the report.
        report.failures += LeftAlone(step) ? 1 : 0;
        report.steps.push_back(std::move(step));
    }
    // A copy cut short by a kill left its unfinished temporary behind.
    for (const std::string& folder : copyFolders) {
        sys::RemoveAbandonedCopyTemporaries(folder);
    }
    // Written after all the steps, even when some of them left files alone. A kill before this
    // point leaves the run open to another undo, in which files already moved back are reported as
    // missing.
    AppendMark(journal, kJournalUndone);
    return report;
}

void KeepRun(const std::string& journal) {
    AppendMark(journal, kJournalKept);
}

std::string UndoWord(const UndoStep& step) {
    switch (step.outcome) {
        case UndoOutcome::Restored:
            return texts::Restored();
        case UndoOutcome::CopyRemoved:
            return texts::CopyRemoved();
        // Covers the same outcomes for which LeftAlone is true.
        default:
            return texts::LeftAsItIs();
    }
}

std::string UndoReason(const UndoStep& step) {
    switch (step.outcome) {
        case UndoOutcome::Restored:
        case UndoOutcome::CopyRemoved:
            return {};
        case UndoOutcome::Missing:
            return texts::NoLongerThere(step.destination);
        case UndoOutcome::Changed:
            return texts::ChangedSinceRun(step.destination);
        case UndoOutcome::OldNameTaken:
            // The old name is what stands in the way here, so this reason names the source, not
            // the destination.
            return texts::OldNameTaken(step.source);
        case UndoOutcome::Failed:
            return FileOpErrorText(step.source, step.error, step.destination);
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new outcome has no reason here.
    return {};
}
