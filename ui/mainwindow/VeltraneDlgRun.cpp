#include <wx/utils.h>

#include <cstring>
#include <string>
#include <vector>

#include "plan/Execute.h"
#include "store/Destinations.h"
#include "store/JournalUndo.h"
#include "store/RunJournal.h"
#include "sys/Folders.h"
#include "ui/mainwindow/DialogIds.h"
#include "ui/mainwindow/VeltraneDlg.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"

namespace {

// Passes the run's record on to the journal and counts the operations planned and tried, so that
// a stopped run can say how many files it left untouched.
class TallyingRecorder final : public ui::IRunRecorder {
public:
    explicit TallyingRecorder(ui::IRunRecorder& journal) : journal(journal) {}

    void Planned(const std::vector<Operation>& operations) override {
        planned = operations.size();
        journal.Planned(operations);
    }
    void Done(std::size_t index, int error) override {
        ++tried;
        journal.Done(index, error);
    }
    void Ended() override { journal.Ended(); }

    int NotTried() const { return static_cast<int>(planned - tried); }

private:
    ui::IRunRecorder& journal;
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
    {
        // Only the progress window, made inside the run, takes input while the run lasts.
        wxWindowDisabler disabled;
        RunJournal journal(sys::DataFolder());
        TallyingRecorder tally(journal);
        counts = ExecutePlan(model, listView, tally);
        runJournal = journal.Path();
        notTried = tally.NotTried();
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
            // Without a journal on the disk, the renames are taken back from memory.
            if (runJournal.empty()) {
                UndoRenames(model);
            } else {
                TakeBack(runJournal);
                model.renameLog.clear();
            }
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

void CVeltraneDlg::TakeBack(const std::string& journal) {
    const UndoReport report = UndoRun(journal);
    if (report.failures == 0) {
        return;
    }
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
    ui::Prompter().MessageBox(ui::texts::NotRestored(report.failures, lines), ui::Buttons::Ok,
                              ui::Icon::Information);
}

void CVeltraneDlg::OnUndoLastRun() {
    const LastRun last = FindLastRun(sys::DataFolder(false));
    if (last.state != LastRunState::Ended && last.state != LastRunState::Unfinished) {
        return;
    }
    TakeBack(last.journal);
    model.renameLog.clear();
    RefreshPlan(kRebuildBoth);
}

void CVeltraneDlg::AskAboutUnfinishedRun() {
    const LastRun last = FindLastRun(sys::DataFolder(false));
    if (last.state != LastRunState::Unfinished) {
        return;
    }
    const ui::Answer answer = ui::Prompter().MessageBox(ui::texts::UnfinishedRunQuestion(),
                                                        ui::Buttons::YesNo, ui::Icon::Question);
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
