#include "run/Execute.h"

#include "plan/DestinationChoice.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run/FolderMaker.h"
#include "run/JournalFolders.h"
#include "run/RunNames.h"
#include "run/RunTexts.h"
#include "sys/CopyFlush.h"
#include "sys/CopyTemporary.h"
#include "sys/FileOps.h"

namespace {

constexpr Colour kFailureText = colours::kWhite;
constexpr Colour kFailureBack = 0x3737FF;

enum class StepOutcome { Skipped, Succeeded, Failed };

void MarkSuccess(ListRow& row, const std::string& word) {
    if (row.cells.size() >= 2) {
        CellAt(row, 1).text = word;
    }
}

// The row no longer shows the operation it planned: its word says it failed and the new name
// gives way to why, both white on red.
void MarkFailure(ListRow& row, const RenameEntry& entry, int error) {
    ResizeToThreeCells(row);
    for (const std::size_t cell : {std::size_t{1}, std::size_t{2}}) {
        CellAt(row, cell).textColour = kFailureText;
        CellAt(row, cell).backColour = kFailureBack;
    }
    CellAt(row, 1).text = texts::Failed();
    CellAt(row, 2).text = FileOpErrorText(entry.destination, error, entry.source);
}

// The copies of a run, counted only once their file systems have flushed them.
class Copies {
public:
    // Prepares the folder of destination for a copy: the first time, temporaries that killed runs
    // left there are removed and its file system is watched. The number of that file system is
    // kept for Done.
    void Prepare(const std::string& destination) {
        if (InLastFolder(destination)) {
            return;
        }
        lastFolder = PathName(destination).GetDirectory();
        const auto known = numberOfFolder.find(lastFolder);
        if (known != numberOfFolder.end()) {
            lastNumber = known->second;
            return;
        }
        sys::RemoveAbandonedCopyTemporaries(lastFolder);
        lastNumber = flush.Watch(lastFolder);
        numberOfFolder[lastFolder] = lastNumber;
    }

    // The copy of row, into the folder of the last Prepare, was made.
    void Done(int row) { done.push_back({row, lastNumber}); }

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
            MarkFailure(failed, *model.FindEntryByIdOrFirst(failed.entryId), error);
            --counts.successes;
            ++counts.failures;
        }
    }

private:
    struct CopyDone {
        int row;
        int fileSystem;
    };

    // Whether destination names a file right in the folder of the last Prepare: the rest of its
    // name holds no separator byte of any path syntax.
    bool InLastFolder(std::string_view destination) const {
        return !lastFolder.empty() && destination.starts_with(lastFolder) &&
               destination.find_first_of("/\\", lastFolder.size()) == std::string_view::npos;
    }

    sys::CopyFlush flush;
    std::map<std::string, int> numberOfFolder;
    std::string lastFolder;
    int lastNumber = 0;
    std::vector<CopyDone> done;
};

// The entry that row i of view would carry out; null for a row that does nothing.
const RenameEntry* OperationOfRow(PlanModel& model, IListBoxView& view, int index) {
    const ListRow& row = view.GetRow(index);
    if (!ShowsEntry(row)) {
        return nullptr;
    }
    const RenameEntry* entry = model.FindEntryByIdOrFirst(row.entryId);
    if (entry == nullptr || entry->destination == entry->source) {
        return nullptr;
    }
    return entry;
}

// What the run tells its recorder: every operation the rows ask for, in row order, and the
// number of each row's operation. Without a recorder nothing is gathered.
struct Record {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Record(PlanModel& model, IListBoxView& view, IRunRecorder* recorder) : recorder(recorder) {
        if (recorder == nullptr) {
            return;
        }
        ofRow.assign(static_cast<std::size_t>(view.GetCount()), kNone);
        // The entries stay where they are until the run ends: the recorder reads them there.
        std::vector<const PlannedOperation*> operations;
        for (int i = 0; i < view.GetCount(); ++i) {
            if (const RenameEntry* entry = OperationOfRow(model, view, i)) {
                ofRow[static_cast<std::size_t>(i)] = operations.size();
                operations.push_back(entry);
            }
        }
        recorder->InFolders(RunFoldersOf(model));
        if (!model.folderPattern.empty()) {
            recorder->FoldersFollow(model.folderPattern);
        }
        std::vector<std::string> sources;
        for (const PathName& source : model.sources) {
            sources.push_back(source.GetPath());
        }
        recorder->Remembers(sources, RememberedOf(model));
        error = recorder->PlannedInPlace(operations);
    }

    // The number of row's operation in the recorder's list; none without a recorder.
    std::size_t IndexOf(int row) const {
        const auto index = static_cast<std::size_t>(row);
        return index < ofRow.size() ? ofRow[index] : RunNames::kNoRecord;
    }

    void Done(int row, const sys::CopyResult& result) const {
        const auto index = static_cast<std::size_t>(row);
        if (recorder != nullptr && index < ofRow.size() && ofRow[index] != kNone) {
            recorder->Done(ofRow[index], result.error, result.made);
        }
    }

    void Ended() const {
        if (recorder != nullptr) {
            recorder->Ended();
        }
    }

    IRunRecorder* recorder;
    std::vector<std::size_t> ofRow;
    int error = 0;  // the recorder could not hold the plan
};

// What a run works with besides its plan and rows. The words of the outcome are looked up once.
struct RunState {
    RunState(ProgressMessage& progress, const Record& record, FolderMaker folders, RunNames names)
        : progress(progress),
          record(record),
          folders(std::move(folders)),
          names(std::move(names)) {}

    ProgressMessage& progress;
    const Record& record;
    FolderMaker folders;
    RunNames names;
    Copies copies;
    sys::Copier copier;
    sys::SourceRenamer renamer;
    RunCounts counts;
    std::string renamedWord = texts::Renamed();
    std::string copiedWord = texts::Copied();
};

// Carries out the entry of row index: its error (0, or the C error number) and, for a copy, the
// file made. The progress message is made only for a progress that shows it.
sys::CopyResult Operate(RunState& run, RenameEntry& entry, int index) {
    const bool shown = run.progress.ShowsMessages();
    if (const int error = run.folders.Prepare(entry); error != 0) {
        return {error, std::nullopt, {}};
    }
    if (entry.copy) {
        if (shown) {
            run.progress.SetMessage(texts::Copying(entry.source));
        }
        run.copies.Prepare(entry.destination);
        sys::CopyResult result =
            run.names.Copy(run.copier, index, entry, run.record.IndexOf(index));
        if (result.error == 0) {
            run.copies.Done(index);
        }
        return result;
    }
    if (shown) {
        run.progress.SetMessage(texts::Renaming(entry.source));
    }
    return {
        run.names.Rename(run.renamer, index, entry, run.record.IndexOf(index)), std::nullopt, {}};
}

StepOutcome RunStep(PlanModel& model, IListBoxView& view, int index, RunState& run) {
    if (OperationOfRow(model, view, index) == nullptr) {
        return StepOutcome::Skipped;
    }
    // The run may give the entry a later number than planned: the entry then names it.
    RenameEntry* entry = model.FindEntryByIdOrFirst(view.GetRow(index).entryId);
    ListRow& row = view.GetRow(index);
    const sys::CopyResult result = Operate(run, *entry, index);
    run.record.Done(index, result);
    if (const int error = result.error; error != 0) {
        MarkFailure(row, *entry, error);
        return StepOutcome::Failed;
    }
    if (entry->copy) {
        MarkSuccess(row, run.copiedWord);
        return StepOutcome::Succeeded;
    }
    run.counts.renamed.push_back(entry->GetID());
    MarkSuccess(row, run.renamedWord);
    return StepOutcome::Succeeded;
}

RunCounts Run(PlanModel& model, IListBoxView& view, ProgressMessage& progress,
              IRunRecorder* recorder) {
    // The record is made before the progress window lets the user's input through.
    const Record record(model, view, recorder);
    if (record.error != 0) {
        RunCounts refused;
        refused.recordError = record.error;
        return refused;
    }
    RunState run{progress, record, FolderMaker(RunFoldersOf(model), recorder, model.folderPattern),
                 RunNames(model, view, recorder)};
    RunCounts& counts = run.counts;
    progress.Open(texts::RunTitle());
    for (int i = 0; i < view.GetCount(); ++i) {
        counts.leftOut += LeavesFileOut(view.GetRow(i)) ? 1 : 0;
    }

    for (int i = 0; i < view.GetCount(); ++i) {
        const double fraction = static_cast<double>(i + 1) / view.GetCount();
        progress.SetProgress(static_cast<float>(fraction));
        if (progress.IsAborted()) {
            counts.aborted = true;
            counts.stoppedAt = i;
            for (int later = i; later < view.GetCount(); ++later) {
                counts.notTried += OperationOfRow(model, view, later) != nullptr ? 1 : 0;
            }
            break;
        }
        switch (RunStep(model, view, i, run)) {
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

    run.copies.Flush(model, view, counts);
    record.Ended();
    progress.Close();
    view.Redraw();
    return std::move(counts);
}

}  // namespace

RunCounts ExecutePlan(PlanModel& model, IListBoxView& view, ProgressMessage& progress) {
    return Run(model, view, progress, nullptr);
}

RunCounts ExecutePlan(PlanModel& model, IListBoxView& view, ProgressMessage& progress,
                      IRunRecorder& recorder) {
    return Run(model, view, progress, &recorder);
}

bool AllThereAlready(PlanModel& model, IListBoxView& view) {
    bool showsFiles = false;
    for (int i = 0; i < view.GetCount(); ++i) {
        if (OperationOfRow(model, view, i) != nullptr) {
            return false;
        }
        // A file already there has a row of cells, but no entry.
        showsFiles = showsFiles || view.GetRow(i).cells.size() > 1;
    }
    return showsFiles;
}

std::string RunSummaryText(const RunCounts& counts) {
    std::string summary = texts::RunSummary(counts.successes, counts.failures);
    if (counts.aborted) {
        summary += "\n" + texts::RunStopped(counts.notTried);
    }
    return summary;
}

void MarkNotTried(PlanModel& model, IListBoxView& view, const RunCounts& counts) {
    if (!counts.aborted) {
        return;
    }
    const std::string word = texts::NotDone();
    for (int i = counts.stoppedAt; i < view.GetCount(); ++i) {
        if (OperationOfRow(model, view, i) != nullptr && view.GetRow(i).cells.size() >= 2) {
            CellAt(view.GetRow(i), 1) = MakeCell(word);
        }
    }
}

std::string FileOpErrorText(const std::string& destination, int error, const std::string& source) {
    switch (error) {
        case ENOENT:
            return texts::PathNotFound(source, destination);
        case EACCES:
            return texts::CannotCreate(source, destination);
        case EINVAL:
            return texts::InvalidName(source);
        case ENOSPC:
            return texts::DiskFull(destination);
        case EROFS:
            return texts::ReadOnlyDisk(destination);
        case ENAMETOOLONG:
            return texts::NameTooLong(destination);
        case EEXIST:
            return texts::AlreadyThere(destination);
        case EXDEV:
            return texts::OtherDisk(source, destination);
        case EIO:
            return texts::DiskError(source, destination);
        case sys::kNotAFile:
            return texts::NeitherRenamedNorCopied(source);
        default:
            return texts::UnknownError(error, source, destination);
    }
}
