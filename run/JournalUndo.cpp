#include "run/JournalUndo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>

#include "plan/PathName.h"
#include "run/Execute.h"
#include "run/JournalFolders.h"
#include "run/RunJournal.h"
#include "run/RunTexts.h"
#include "sys/AppendFile.h"
#include "sys/CopyTemporary.h"
#include "sys/FileLock.h"
#include "sys/FileOps.h"
#include "sys/FileSystem.h"
#include "sys/MadeFolders.h"
#include "sys/PathSyntax.h"
#include "sys/Unfollowed.h"

namespace {

bool SameSizeAndTime(const std::optional<sys::FileStatus>& status,
                     const JournalOperation& operation) {
    return status && status->isFile && status->size == operation.size &&
           status->modified == operation.modified;
}

// Whether what was found at a path is the file the run renamed: the same size and time, and,
// where a kill lost the step's outcome, the same identity as the journal recorded (a rename keeps
// it; another file of the same size and second does not share it). A recorded outcome is proof
// enough: the identity is not asked for then, since a FAT volume (a memory card) may number a
// file anew when it is renamed.
bool IsRenamedFile(const std::optional<sys::IdentifiedStatus>& found,
                   const JournalOperation& operation, bool outcomeRecorded) {
    if (!found || !SameSizeAndTime(found->status, operation)) {
        return false;
    }
    return outcomeRecorded || !operation.identityKnown || found->identity == operation.identity;
}

// Whether the two paths name one file: where a rename fell back to link and unlink, a kill
// between the two leaves the file under both names.
bool OneFile(const std::string& a, const std::string& b) {
    const auto first = sys::IdentityOf(a);
    return first && first == sys::IdentityOf(b);
}

// Whether the run carried operation out. An outcome lost to a kill is read from the disk: the
// source gone (or still linked to its new name) and its destination there.
bool WasDone(const JournalOperation& operation, const std::optional<JournalOutcome>& outcome) {
    if (outcome) {
        return outcome->error == 0;
    }
    if (operation.copy) {
        return !operation.destinationTaken && sys::StatusOf(operation.destination).has_value();
    }
    if (!sys::StatusOf(operation.destination)) {
        return false;
    }
    return !sys::StatusOf(operation.source) || OneFile(operation.source, operation.destination);
}

UndoStep StepOf(const JournalOperation& operation, UndoOutcome outcome, int error = 0) {
    return {operation.source, operation.destination, operation.copy, outcome, error};
}

UndoStep RenameBack(const JournalOperation& operation, bool outcomeRecorded) {
    const auto found = sys::StatusAndIdentityOf(operation.destination);
    if (!found) {
        // An undo whose record of the step was lost may have taken it back already.
        const bool back =
            IsRenamedFile(sys::StatusAndIdentityOf(operation.source), operation, outcomeRecorded);
        return StepOf(operation, back ? UndoOutcome::Restored : UndoOutcome::Missing);
    }
    if (!SameSizeAndTime(found->status, operation)) {
        return StepOf(operation, UndoOutcome::Changed);
    }
    const bool oldNameTaken = sys::StatusOf(operation.source).has_value();
    if (oldNameTaken && !OneFile(operation.source, operation.destination)) {
        return StepOf(operation, UndoOutcome::OldNameTaken);
    }
    if (!IsRenamedFile(found, operation, outcomeRecorded)) {
        return StepOf(operation, UndoOutcome::Changed);  // another file of the same size and time
    }
    if (oldNameTaken) {
        // The old name holds the file already: only the extra name goes.
        const int removed = sys::RemoveFile(operation.destination);
        return StepOf(operation, removed == 0 ? UndoOutcome::Restored : UndoOutcome::Failed,
                      removed);
    }
    const int error = sys::RenameNoReplace(operation.destination, operation.source);
    if (error == EEXIST) {
        return StepOf(operation, UndoOutcome::OldNameTaken);
    }
    return StepOf(operation, error == 0 ? UndoOutcome::Restored : UndoOutcome::Failed, error);
}

// Whether held is the file the journal says stood there: the size and time recorded, and the
// identity where one was recorded.
bool IsRecordedFile(const sys::HeldFile& held, const JournalOperation& operation,
                    const std::optional<sys::FileIdentity>& identity) {
    return SameSizeAndTime(held.Status(), operation) && (!identity || held.Identity() == identity);
}

std::optional<sys::FileIdentity> SourceIdentity(const JournalOperation& operation) {
    return operation.identityKnown ? std::optional(operation.identity) : std::nullopt;
}

// Removes the copy the run made, only while its original holds the same bytes. Both are opened
// without following a link (a link put at the original's name would lead the comparison to the
// copy itself), and both are read to their ends: a file edited in place keeps its size, its
// time and its identity.
UndoStep RemoveCopy(const JournalOperation& operation,
                    const std::optional<sys::FileIdentity>& made) {
    sys::HeldFile copy(operation.destination);
    if (!copy.IsOpen()) {
        // Gone: an undo cut short before it recorded the step removed it, or the user did; the
        // step's effect is there either way.
        if (copy.Error() == ENOENT) {
            return StepOf(operation, UndoOutcome::CopyRemoved);
        }
        // A link or another kind of file at the name is not the copy; else it cannot be read.
        const bool other = copy.Error() == ELOOP || copy.Error() == sys::kNotAFile;
        return StepOf(operation, other ? UndoOutcome::Changed : UndoOutcome::Failed,
                      other ? 0 : copy.Error());
    }
    if (!IsRecordedFile(copy, operation, made)) {
        return StepOf(operation, UndoOutcome::Changed);
    }
    sys::HeldFile original(operation.source);
    if (!original.IsOpen() || !IsRecordedFile(original, operation, SourceIdentity(operation))) {
        return StepOf(operation, UndoOutcome::OriginalGone);
    }
    if (!copy.SameBytesAs(original)) {
        return StepOf(operation, UndoOutcome::CopyDiffers);
    }
    const int error = copy.RemoveName(operation.destination);
    if (error == sys::kNoLongerHeld) {
        return StepOf(operation, UndoOutcome::Changed);  // another file took the name meanwhile
    }
    return StepOf(operation, error == 0 ? UndoOutcome::CopyRemoved : UndoOutcome::Failed, error);
}

void Append(sys::AppendFile& file, std::string_view line) {
    if (file.IsOpen() && file.Append(line) != 0) {
        file.Close();  // the progress is then read from the disk, as after a power loss
    }
}

// Removes the folders the run made, the deepest first, each only while it is the very folder
// made (its identity) and is empty again: a folder another program made, or one that holds
// anything (a file the undo left alone, one put there since), stays.
void RemoveMadeFolders(const std::vector<std::string>& making, const std::vector<RunFolder>& made) {
    // A kill may have left a folder under its temporary name, which no other program gives.
    for (const std::string& temporary : making) {
        (void)sys::RemoveEmptyFolder(temporary);
    }
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
        if (sys::IsLink(folder->path) || sys::IdentityOf(folder->path) != folder->identity) {
            continue;
        }
        (void)sys::RemoveEmptyFolder(folder->path);  // one not empty stays as it is
    }
}

// Whether the file recorded as given name stands there: its identity, and its birth time where
// both are known, since a file number freed by a kill (a copy never named) may be given again to
// another program's copy of the same photo at the same name.
bool HoldsGivenFile(const GivenName& name) {
    if (sys::IsLink(name.path) || sys::IdentityOf(name.path) != name.identity) {
        return false;
    }
    const auto born = name.born != 0 ? sys::BirthOf(name.path) : std::nullopt;
    return !born || *born == name.born;
}

// Where the names given to operation index's file say it is: the newest of them that holds the
// file of its recorded identity and birth (a kill while a unit moved on to a later number may have
// left it at an earlier one; a rename's planned name, which has no line, is the earliest), else the
// newest. operation's destination becomes that path, and made the identity there. False for a
// copy of a run that records its names and gave this one none, or whose outcome a kill lost and
// that none of its names holds: it was never named.
bool FollowGivenNames(const JournalContents& contents, std::size_t index,
                      JournalOperation& operation, std::optional<sys::FileIdentity>& made) {
    const auto& outcome = contents.outcomes[index];
    made = outcome ? outcome->copyIdentity : std::nullopt;
    const bool hasNames = index < contents.given.size() && !contents.given[index].empty();
    if (!hasNames) {
        return !(operation.copy && contents.namesRecorded);
    }
    std::vector<GivenName> names = contents.given[index];
    if (!operation.copy) {
        names.insert(names.begin(),
                     {operation.destination, names.front().identity, names.front().born});
    }
    const GivenName* found = nullptr;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (HoldsGivenFile(*name)) {
            found = &*name;
            break;
        }
    }
    if (found == nullptr && operation.copy && !outcome) {
        return false;  // killed before the copy had a name: what stands there is another's
    }
    found = found != nullptr ? found : &names.back();
    if (found->path != operation.destination) {
        operation.destination = found->path;
        operation.destinationTaken = false;  // the record names this file, not what was there
    }
    if (operation.copy) {
        made = found->identity;
    }
    return true;
}

// Takes contents back, reporting each step to journal (when open) as it is taken.
UndoReport Undo(const JournalContents& contents, sys::AppendFile& journal) {
    UndoReport report;
    std::set<std::string> copyFolders;
    for (std::size_t i = contents.operations.size(); i-- > 0;) {
        JournalOperation operation = contents.operations[i];
        const std::optional<JournalOutcome>& outcome = contents.outcomes[i];
        std::optional<sys::FileIdentity> made;
        const bool named = FollowGivenNames(contents, i, operation, made);
        if (operation.copy) {
            copyFolders.insert(PathName(operation.destination).GetDirectory());
        }
        if (i < contents.undid.size() && contents.undid[i]) {
            // An earlier undo, cut short, took this step back.
            report.steps.push_back(StepOf(
                operation, operation.copy ? UndoOutcome::CopyRemoved : UndoOutcome::Restored));
            continue;
        }
        if (!named || !WasDone(operation, outcome)) {
            continue;
        }
        UndoStep step = operation.copy ? RemoveCopy(operation, made)
                                       : RenameBack(operation, outcome.has_value());
        if (!LeftAlone(step)) {
            Append(journal, JournalUndidLine(i));
        }
        report.failures += LeftAlone(step) ? 1 : 0;
        report.steps.push_back(std::move(step));
    }
    // A copy cut short by a kill left its unfinished temporary behind: known by the owner the
    // journal recorded, since the killed run's process number may be another's by now.
    for (const std::string& folder : copyFolders) {
        sys::RemoveCopyTemporariesOf(folder, contents.temporaries);
        sys::RemoveAbandonedCopyTemporaries(folder);
    }
    RemoveMadeFolders(contents.making, contents.made);
    return report;
}

void AppendMark(sys::AppendFile& file, std::string_view mark) {
    Append(file, mark);
    if (file.IsOpen()) {
        // A mark lost at a power loss offers the run again, whose undo then finds every file
        // taken back already and touches none.
        (void)file.Sync();
    }
}

// Opens journal to add to it. A kill may have cut its last line short: a line feed first ends
// it, and an empty line after it says it was torn, so what follows is read.
void OpenToAppend(sys::AppendFile& file, const std::string& journal) {
    if (file.Open(journal) == 0) {
        Append(file, "\n\n");
    }
}

}  // namespace

namespace {

// The deepest folder that holds the sources of every operation (a card's root for a run over
// its subfolders), ending with its separator.
std::string FolderOfAllSources(const std::vector<JournalOperation>& operations) {
    std::string folder = PathName(operations.front().source).GetDirectory();
    for (const JournalOperation& operation : operations) {
        const std::string own = PathName(operation.source).GetDirectory();
        while (!folder.empty() && !own.starts_with(folder)) {
            const std::string parent =
                PathName(sys::WithoutTrailingSeparator(folder)).GetDirectory();
            folder = parent.size() < folder.size() ? parent : std::string();
        }
    }
    return folder;
}

}  // namespace

std::optional<RunDescription> DescribeRun(const std::string& journal) {
    const auto contents = ReadJournal(journal);
    const auto status = sys::StatusOf(journal);
    if (!contents || !status || contents->operations.empty()) {
        return std::nullopt;
    }
    return RunDescription{FolderOfAllSources(contents->operations), contents->sources,
                          contents->operations.size(), status->modified};
}

LastRun FindLastRun(const std::string& folder) {
    const std::vector<std::string> journals = JournalPaths(folder);
    if (journals.empty()) {
        return {};
    }
    const auto contents = ReadJournal(journals.back(), true);
    if (!contents || contents->undone || !contents->begun) {
        return {};
    }
    LastRunState state = LastRunState::Ended;
    if (!contents->ended && !contents->kept) {
        // The run holds its journal's lock while it lasts; the system drops it when it dies.
        sys::FileLock lock;
        const int error = lock.TryLock(JournalLockPath(journals.back()), false);
        state = error == EWOULDBLOCK ? LastRunState::Running : LastRunState::Unfinished;
    }
    return {journals.back(), state};
}

UndoReport UndoContents(const JournalContents& contents) {
    sys::AppendFile none;
    return Undo(contents, none);
}

UndoReport UndoRun(const std::string& journal) {
    // Two undos take turns; the second then finds the run taken back.
    sys::FileLock lock;
    if (const int error = lock.Lock(JournalLockPath(journal), true); error != 0) {
        // Unguarded, a second undo could take back what this one takes back.
        UndoReport refused;
        refused.lockError = error;
        return refused;
    }
    const auto contents = ReadJournal(journal);
    if (!contents || contents->undone || !contents->begun) {
        return {};
    }
    if (contents->malformed) {
        UndoReport refused;
        refused.malformed = true;
        return refused;
    }
    if (auto outside = PathOutsideRun(*contents)) {
        UndoReport refused;
        refused.malformed = true;
        refused.outside = std::move(*outside);
        return refused;
    }
    sys::AppendFile file;
    OpenToAppend(file, journal);
    UndoReport report = Undo(*contents, file);
    AppendMark(file, kJournalUndone);
    if (report.failures == 0) {
        report.remembered = contents->remembered;
    }
    return report;
}

void UndoRenames(const PlanModel& model, const RenameLog& renamed) {
    RenameLog sorted = renamed;
    std::sort(sorted.begin(), sorted.end());
    JournalContents contents;
    contents.begun = true;
    for (const RenameEntry& entry : model.entries) {
        if (entry.copy || !std::binary_search(sorted.begin(), sorted.end(), entry.GetID())) {
            continue;
        }
        JournalOperation operation{entry};
        if (!entry.statusKnown) {
            // Planned without a status: the renamed file is taken as it is now.
            TakeStatusOf(entry.destination, operation);
        }
        contents.operations.push_back(std::move(operation));
        contents.outcomes.push_back(JournalOutcome{});
    }
    UndoContents(contents);
}

void KeepRun(const std::string& journal) {
    sys::AppendFile file;
    OpenToAppend(file, journal);
    AppendMark(file, kJournalKept);
}

std::string UndoWord(const UndoStep& step) {
    switch (step.outcome) {
        case UndoOutcome::Restored:
            return texts::Restored();
        case UndoOutcome::CopyRemoved:
            return texts::CopyRemoved();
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
            return texts::OldNameTaken(step.source);
        case UndoOutcome::OriginalGone:
            return texts::OriginalGone(step.source, step.destination);
        case UndoOutcome::CopyDiffers:
            return texts::CopyDiffers(step.source, step.destination);
        case UndoOutcome::Failed:
            return FileOpErrorText(step.source, step.error, step.destination);
    }
    return {};
}

std::string RefusalText(const UndoReport& report, const std::string& journal) {
    return report.outside.empty() ? texts::JournalMalformed(journal)
                                  : texts::JournalOutsideFolders(journal, report.outside);
}
