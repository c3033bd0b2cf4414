#include <wx/utils.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "run/Execute.h"
#include "run/JournalUndo.h"
#include "run/RunJournal.h"
#include "run/RunTexts.h"
#include "store/Destinations.h"
#include "sys/FileSystem.h"
#include "sys/Folders.h"
#include "ui/mainwindow/DialogIds.h"
#include "ui/mainwindow/VeltraneDlg.h"
#include "ui/toolkit/BusyCursor.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"

namespace {

// Passes the run's record on to the journal and counts the operations planned and tried, so that
// a stopped run can say how many files it left untouched.
class TallyingRecorder final : public IRunRecorder {
public:
    explicit TallyingRecorder(IRunRecorder& journal) : journal(journal) {}

    int Planned(const std::vector<PlannedOperation>& operations) override {
        planned = operations.size();
        return journal.Planned(operations);
    }
    void Done(std::size_t index, int error) override {
        ++tried;
        journal.Done(index, error);
    }
    void Ended() override { journal.Ended(); }

    int NotTried() const { return static_cast<int>(planned - tried); }

private:
    IRunRecorder& journal;
    std::size_t planned = 0;
    std::size_t tried = 0;
};

}  // namespace

void CVeltraneDlg::OnOK() {
    if (listShowsOutcomes) {
        // The rows tell how the last run went, not what the next would do: the plan is made
        // again from the files as they are now and shown, and the next press runs it.
        RefreshPlan(kRebuildBoth);
        return;
    }
    RunCounts counts;
    int notTried = 0;
    const std::string dataFolder = sys::DataFolder();
    {
        // Only the progress window, made inside the run, takes input while the run lasts.
        wxWindowDisabler disabled;
        RunJournal journal(dataFolder);
        TallyingRecorder tally(journal);
        counts = ExecutePlan(model, listView, tally);
        runJournal = journal.Path();
        notTried = tally.NotTried();
    }
    if (counts.recordError != 0) {
        // Nothing was touched: a run that could not be taken back does not start.
        ui::Prompter().MessageBox(
            texts::JournalNotWritten(dataFolder, std::strerror(counts.recordError)),
            ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    SaveRemembered();
    Update();

    std::string summary = RunSummaryText(counts);
    if (counts.aborted) {
        summary += "\n" + ui::texts::RunStopped(notTried);
    }
    if (!model.renameLog.empty()) {
        const ui::Answer answer =
            ui::Prompter().MessageBox(summary, ui::Buttons::OkCancel, ui::Icon::Information);
        if (answer == ui::Answer::Cancel) {
            TakeBack(runJournal);
            model.renameLog.clear();
            RefreshPlan(kRebuildBoth);
            return;
        }
    } else {
        ui::Prompter().MessageBox(summary, ui::Buttons::Ok, ui::Icon::Information);
    }
    if (counts.failures == 0) {
        SavePlacement();
        ui::EndDialogWith(*this, ids::kRun);
        return;
    }
    // The rows keep the outcome, so that the failures can still be read; the run button plans
    // anew before it runs again.
    listShowsOutcomes = true;
}

namespace {

// The lines naming the first files an undo left alone.
std::string LeftAloneLines(const UndoReport& report) {
    constexpr int kLinesShown = 5;
    std::string lines;
    int shown = 0;
    for (const UndoStep& step : report.steps) {
        if (LeftAlone(step) && shown++ < kLinesShown) {
            lines += UndoReason(step) + "\n";
        }
    }
    if (shown > kLinesShown) {
        lines += "...\n";
    }
    return lines;
}

std::string TimeText(std::int64_t time) {
    const auto local = sys::LocalCalendarTime(time);
    if (!local) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", local->year, local->month,
                  local->day, local->hour, local->minute);
    return text;
}

}  // namespace

UndoReport CVeltraneDlg::TakeBack(const std::string& journal) {
    UndoReport report = [&] {
        const ui::BusyCursor busy;
        return UndoRun(journal);
    }();
    if (report.malformed) {
        ui::Prompter().MessageBox(texts::JournalMalformed(journal), ui::Buttons::Ok,
                                  ui::Icon::Information);
        return report;
    }
    if (report.failures == 0) {
        return report;
    }
    ui::Prompter().MessageBox(ui::texts::NotRestored(report.failures, LeftAloneLines(report)),
                              ui::Buttons::Ok, ui::Icon::Information);
    return report;
}

void CVeltraneDlg::OnUndoLastRun() {
    const LastRun last = FindLastRun(sys::DataFolder(false));
    if (last.state != LastRunState::Ended && last.state != LastRunState::Unfinished) {
        return;
    }
    const auto run = DescribeRun(last.journal);
    if (run) {
        const std::string question =
            ui::texts::UndoLastRunQuestion(run->folder, run->files, TimeText(run->written));
        const ui::Answer answer =
            ui::Prompter().MessageBox(question, ui::Buttons::YesNo, ui::Icon::Question);
        if (answer != ui::Answer::Yes) {
            return;
        }
    }
    const UndoReport report = TakeBack(last.journal);
    if (!report.malformed && report.failures == 0) {
        const int done = static_cast<int>(report.steps.size());
        ui::Prompter().MessageBox(ui::texts::UndoDone(done), ui::Buttons::Ok,
                                  ui::Icon::Information);
    }
    model.renameLog.clear();
    RefreshPlan(kRebuildBoth);
}

void CVeltraneDlg::AskAboutUnfinishedRun() {
    const LastRun last = FindLastRun(sys::DataFolder(false));
    if (last.state != LastRunState::Unfinished) {
        return;
    }
    const auto run = DescribeRun(last.journal);
    const ui::Answer answer = ui::Prompter().MessageBox(
        ui::texts::UnfinishedRunQuestion(run ? run->folder : std::string()), ui::Buttons::YesNo,
        ui::Icon::Question);
    if (answer != ui::Answer::Yes) {
        KeepRun(last.journal);
        return;
    }
    TakeBack(last.journal);
    RefreshPlan(kRebuildBoth);
}

void CVeltraneDlg::OnCancel() {
    SaveRemembered();
    SavePlacement();
    ui::EndDialogWith(*this, ids::kCancel);
}

void CVeltraneDlg::SaveRemembered() {
    const int error = SaveDestinations(model, store);
    if (error == 0) {
        return;
    }
    const std::string path = store.GetCurrentEngine()->GetFile()->GetPath();
    ui::Prompter().MessageBox(ui::texts::TableNotSaved(path, std::strerror(error)), ui::Buttons::Ok,
                              ui::Icon::Information);
}
