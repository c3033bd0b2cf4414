#include "plan/Execute.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "plan/PlanTexts.h"
#include "sys/FileOps.h"

namespace {

constexpr Colour kFailureText = colours::kWhite;
constexpr Colour kFailureBack = 0x3737FF;

enum class StepOutcome { Skipped, Succeeded, Failed };

void MarkSuccess(ListRow& row, const char* word) {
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

StepOutcome RunStep(PlanModel& model, ListRow& row) {
    if (!ShowsEntry(row)) {
        return StepOutcome::Skipped;
    }
    const RenameEntry* entry = model.FindEntryById(row.entryId);
    if (entry == nullptr || entry->destination == entry->source) {
        return StepOutcome::Skipped;
    }
    if (entry->copy) {
        model.progress->SetMessage(entry->source + texts::kCopying);
        if (const int error = sys::CopyNoOverwrite(entry->source, entry->destination)) {
            MarkFailure(row, *entry, error);
            return StepOutcome::Failed;
        }
        MarkSuccess(row, texts::kCopied);
        return StepOutcome::Succeeded;
    }
    model.progress->SetMessage(entry->source + texts::kRenaming);
    if (const int error = sys::RenameNoReplace(entry->source, entry->destination)) {
        MarkFailure(row, *entry, error);
        return StepOutcome::Failed;
    }
    model.renameLog[entry->source] = entry->destination;
    MarkSuccess(row, texts::kRenamed);
    return StepOutcome::Succeeded;
}

}  // namespace

RunCounts ExecutePlan(PlanModel& model, IListBoxView& view) {
    ui::ProgressMessage& progress = *model.progress;
    progress.Open(texts::kRunTitle);
    RunCounts counts;
    model.renameLog.clear();

    for (int i = 0; i < view.GetCount(); ++i) {
        const double fraction = static_cast<double>(i + 1) / view.GetCount();
        progress.SetProgress(static_cast<float>(fraction));
        if (progress.IsAborted()) {
            counts.aborted = true;
            break;
        }
        switch (RunStep(model, view.GetRow(i))) {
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

    progress.Close();
    view.Redraw();
    return counts;
}

std::string RunSummaryText(const RunCounts& counts) {
    char text[128];
    std::snprintf(text, sizeof text, "終わりました。成功 %d個 失敗%d個", counts.successes,
                  counts.failures);
    return text;
}

void UndoRenames(PlanModel& model) {
    for (const auto& [source, destination] : model.renameLog) {
        sys::RenameNoReplace(destination, source);
    }
    model.renameLog.clear();
}

std::string FileOpErrorText(const std::string& destination, int error, const std::string& source) {
    switch (error) {
        case ENOENT:
            return "'" + source + "'もしくは'" + destination +
                   "'で指定したファイルまたはパスが見つかりません。";
        case EACCES:
            return "ファイルまたはディレクトリが既に存在するか、パスが無効で作成できない。あるいは"
                   "、" +
                   source + "がディレクトリであるのに、" + destination + "で別のパスを指定した。";
        case EINVAL:
            return "名前に無効な文字が使われている。" + source;
        default:
            return "unknown error " + std::to_string(error) + " (" + source + " -> " + destination +
                   ")\n";
    }
}
