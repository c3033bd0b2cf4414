/*
 * Runs the planned rows one by one, copying or renaming each, and writes the outcome into the
 * row's cells. Renames go into the model's log, which UndoRenames replays backwards from new name
 * to old. A copy first counts as a success and is checked again when Copies flushes at the end of
 * the run, which can turn it into a failure.
 */
#include "plan/Execute.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "plan/Texts.h"
#include "sys/CopyFlush.h"
#include "sys/CopyTemporary.h"
#include "sys/FileOps.h"

namespace {

constexpr Colour kFailureText = colours::kWhite;
constexpr Colour kFailureBack = 0x3737FF;

enum class StepOutcome { Skipped, Succeeded, Failed };

void MarkSuccess(ListRow& row, const std::string& word) {
    // A row without a second cell gets no word, while a failure makes room for its message.
    if (row.cells.size() >= 2) {
        CellAt(row, 1).text = word;
    }
}

void MarkFailure(ListRow& row, const RenameEntry& entry, int error) {
    ResizeToThreeCells(row);
    ListCell& message = CellAt(row, 2);
    message.text = FileOpErrorText(entry.destination, error, entry.source);
    message.textColour = kFailureText;
    message.backColour = kFailureBack;
}

// The copies of a run, counted only once their file systems have flushed them.
class Copies {
public:
    // Prepares folder for a copy: the first time, temporaries that killed runs left there are
    // removed and its file system is watched.
    void Prepare(const std::string& folder) {
        // The cleanup and the watch happen once for each folder in a run.
        if (numberOfFolder.contains(folder)) {
            return;
        }
        sys::RemoveAbandonedCopyTemporaries(folder);
        numberOfFolder[folder] = flush.Watch(folder);
    }

    // Prepare must have run for folder, since the number stored here picks its error after the
    // flush.
    void Done(int row, const std::string& folder) { done.push_back({row, numberOfFolder[folder]}); }

    // Flushes the copies; each row whose copy could not be made durable is marked failed.
    void Flush(PlanModel& model, IListBoxView& view, RunCounts& counts) {
        if (done.empty()) {
            return;
        }
        const std::vector<int> errors = flush.Flush();
        for (const auto& [row, fileSystem] : done) {
            const int error = errors[static_cast<std::size_t>(fileSystem)];
            if (error == 0) {
                continue;
            }
            ListRow& failed = view.GetRow(row);
            // The entry was found when the row was copied, so the lookup is used without a null
            // check.
            MarkFailure(failed, *model.FindEntryById(failed.entryId), error);
            // The copy was counted as a success, so one count moves across and the total stays the
            // same.
            --counts.successes;
            ++counts.failures;
        }
    }

private:
    struct CopyDone {
        int row;
        int fileSystem;
    };

    sys::CopyFlush flush;
    std::map<std::string, int> numberOfFolder;
    std::vector<CopyDone> done;
};

StepOutcome RunStep(PlanModel& model, IListBoxView& view, int index, Copies& copies) {
    ListRow& row = view.GetRow(index);
    if (!ShowsEntry(row)) {
        return StepOutcome::Skipped;
    }
    const RenameEntry* entry = model.FindEntryById(row.entryId);
    // A name that does not change needs no operation and counts as neither success nor failure.
    if (entry == nullptr || entry->destination == entry->source) {
        return StepOutcome::Skipped;
    }
    if (entry->copy) {
        model.progress->SetMessage(texts::Copying(entry->source));
        const std::string folder = PathName(entry->destination).GetDirectory();
        // Prepared before the copy starts, so that the cleanup of old temporaries is over before
        // this copy writes to the folder.
        copies.Prepare(folder);
        if (const int error = sys::CopyNoOverwrite(entry->source, entry->destination)) {
            MarkFailure(row, *entry, error);
            return StepOutcome::Failed;
        }
        copies.Done(index, folder);
        MarkSuccess(row, texts::Copied());
        return StepOutcome::Succeeded;
    }
    model.progress->SetMessage(texts::Renaming(entry->source));
    if (const int error = sys::RenameNoReplace(entry->source, entry->destination)) {
        MarkFailure(row, *entry, error);
        return StepOutcome::Failed;
    }
    // Logged only after the rename succeeded, so undo never touches a file this run failed to
    // rename.
    model.renameLog[entry->source] = entry->destination;
    MarkSuccess(row, texts::Renamed());
    return StepOutcome::Succeeded;
}

}  // namespace

RunCounts ExecutePlan(PlanModel& model, IListBoxView& view) {
    ui::ProgressMessage& progress = *model.progress;
    progress.Open(texts::RunTitle());
    RunCounts counts;
    Copies copies;
    // Undo covers the latest run only, even when this one renames nothing.
    model.renameLog.clear();

    for (int i = 0; i < view.GetCount(); ++i) {
        // Counts the row about to run: with 4 rows the first shows 0.25 and the last 1.0.
        const double fraction = static_cast<double>(i + 1) / view.GetCount();
        progress.SetProgress(static_cast<float>(fraction));
        // Checked between rows, so an operation under way is finished and the rows after it stay
        // unmarked.
        if (progress.IsAborted()) {
            counts.aborted = true;
            break;
        }
        switch (RunStep(model, view, i, copies)) {
            case StepOutcome::Succeeded:
                ++counts.successes;
                break;
            case StepOutcome::Failed:
                ++counts.failures;
                break;
            case StepOutcome::Skipped:
                break;
        }
    }

    // Reached after an abort too, so copies already made are still flushed. It must come before
    // the redraw and the return, because it can change both rows and counts.
    copies.Flush(model, view, counts);
    progress.Close();
    view.Redraw();
    return counts;
}

std::string RunSummaryText(const RunCounts& counts) {
    return texts::RunSummary(counts.successes, counts.failures);
}

void UndoRenames(PlanModel& model) {
    for (const auto& [source, destination] : model.renameLog) {
        // The result is not looked at: a file that cannot be renamed back does not stop the
        // others.
        sys::RenameNoReplace(destination, source);
    }
    // A second call finds an empty log and does nothing.
    model.renameLog.clear();
}

std::string FileOpErrorText(const std::string& destination, int error, const std::string& source) {
    switch (error) {
        case ENOENT:
            return texts::PathNotFound(source, destination);
        case EACCES:
            return texts::CannotCreate(source, destination);
        case EINVAL:
            return texts::InvalidName(source);
        case sys::kNotAFile:
            return texts::NeitherRenamedNorCopied(source);
        default:
            return texts::UnknownError(error, source, destination);
    }
}
