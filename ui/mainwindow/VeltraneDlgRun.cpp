#include <wx/utils.h>

#include <cstring>
#include <string>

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

void CVeltraneDlg::OnOK() {
    RunCounts counts;
    {
        // Only the progress window, made inside the run, takes input while the run lasts.
        wxWindowDisabler disabled;
        RunJournal journal(sys::DataFolder());
        counts = ExecutePlan(model, listView, journal);
        runJournal = journal.Path();
    }
    SaveRemembered();
    Update();

    const std::string summary = RunSummaryText(counts);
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
        ui::EndDialogWith(*this, ids::kRun);
        return;
    }
    // The rows showed the outcome while the summary was read. Left as they are, a second run
    // would carry out the old plan again, and every file already renamed would fail: the list
    // is planned anew from the files as they are now.
    RefreshPlan(kRebuildBoth);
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
