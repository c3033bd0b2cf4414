#include "ui/mainwindow/WindowRuns.h"

#include <wx/utils.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plan/DestinationChoice.h"
#include "run/ForwardingRecorder.h"
#include "run/JournalUndo.h"
#include "run/RunJournal.h"
#include "run/RunTexts.h"
#include "sys/FileSystem.h"
#include "sys/Folders.h"
#include "ui/toolkit/BusyCursor.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"

bool WindowRuns::SaysAllThereAlready() {
    if (!AllThereAlready(model, rows)) {
        return false;
    }
    ui::Prompter().MessageBox(ui::texts::AllThereAlready(), ui::Buttons::Ok, ui::Icon::Information);
    return true;
}

std::optional<RunCounts> WindowRuns::Run(const std::function<void()>& planRecorded) {
    const std::string dataFolder = sys::DataFolder();
    RunCounts counts;
    {
        // Only the progress window, made inside the run, takes input while the run lasts.
        wxWindowDisabler disabled;
        RunJournal written(dataFolder);
        ForwardingRecorder recorder(&written, planRecorded);
        counts = ExecutePlan(model, rows, progress, recorder);
        journal = written.Path();
    }
    if (counts.recordError != 0) {
        // Nothing was touched: a run that could not be taken back does not start.
        ui::Prompter().MessageBox(
            texts::JournalNotWritten(dataFolder, std::strerror(counts.recordError)),
            ui::Buttons::Ok, ui::Icon::Information);
        return std::nullopt;
    }
    return counts;
}

WindowRuns::AfterRun WindowRuns::Summarise(const RunCounts& counts) {
    // The summary offers Cancel, the whole run taken back, once the run renamed a file; a run of
    // copies alone left its sources as they were. The box says so, below its first sentence.
    const ui::Buttons buttons = counts.renamed.empty() ? ui::Buttons::Ok : ui::Buttons::OkCancel;
    std::string summary = RunSummaryText(counts);
    if (buttons == ui::Buttons::OkCancel) {
        summary += "\n" + ui::texts::CancelTakesBack();
    }
    const ui::Answer answer = ui::Prompter().MessageBox(summary, buttons, ui::Icon::Information);
    if (buttons == ui::Buttons::OkCancel && answer == ui::Answer::Cancel) {
        TakeBack(journal);
        return AfterRun::PlanAgain;
    }
    // The rows keep the outcome, so that the failures can still be read; after a stop they show
    // what is left, to be planned anew and run.
    return counts.failures == 0 && !counts.aborted ? AfterRun::Close : AfterRun::ShowOutcomes;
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

// The sources of run as the user gave them; a journal written before they were kept names the
// folder that holds every file of the run.
std::vector<std::string> NamedSources(const RunDescription& run) {
    return run.sources.empty() ? std::vector<std::string>{run.folder} : run.sources;
}

}  // namespace

UndoReport WindowRuns::TakeBack(const std::string& taken) {
    UndoReport report = [&] {
        const ui::BusyCursor busy;
        return UndoRun(taken);
    }();
    if (report.lockError != 0) {
        ui::Prompter().MessageBox(texts::JournalNotLocked(taken, std::strerror(report.lockError)),
                                  ui::Buttons::Ok, ui::Icon::Information);
        return report;
    }
    if (report.malformed) {
        ui::Prompter().MessageBox(RefusalText(report, taken), ui::Buttons::Ok,
                                  ui::Icon::Information);
        return report;
    }
    // The window's table is saved with what it forgets here, as with what it chose.
    TakeBackRemembered(model, report.remembered);
    // Every way of taking a run back says afterwards what it did.
    const std::string outcome =
        report.failures == 0 ? ui::texts::UndoDone(static_cast<int>(report.steps.size()))
                             : ui::texts::NotRestored(report.failures, LeftAloneLines(report));
    ui::Prompter().MessageBox(outcome, ui::Buttons::Ok, ui::Icon::Information);
    return report;
}

bool WindowRuns::CanTakeBackLastRun() {
    const LastRunState last = FindLastRun(sys::DataFolder(false)).state;
    return last == LastRunState::Ended || last == LastRunState::Unfinished;
}

bool WindowRuns::TakeBackLastRun() {
    const LastRun last = FindLastRun(sys::DataFolder(false));
    if (last.state != LastRunState::Ended && last.state != LastRunState::Unfinished) {
        return false;
    }
    const auto run = DescribeRun(last.journal);
    if (run) {
        const std::string question =
            ui::texts::UndoLastRunQuestion(NamedSources(*run), run->files, TimeText(run->written));
        const ui::Answer answer =
            ui::Prompter().MessageBox(question, ui::Buttons::YesNo, ui::Icon::Question);
        if (answer != ui::Answer::Yes) {
            return false;
        }
    }
    TakeBack(last.journal);
    return true;
}

bool WindowRuns::OfferUnfinishedRun() {
    const LastRun last = FindLastRun(sys::DataFolder(false));
    if (last.state != LastRunState::Unfinished) {
        return false;
    }
    const auto run = DescribeRun(last.journal);
    const ui::Answer answer = ui::Prompter().MessageBox(
        ui::texts::UnfinishedRunQuestion(run ? NamedSources(*run) : std::vector<std::string>()),
        ui::Buttons::YesNo, ui::Icon::Question);
    if (answer != ui::Answer::Yes) {
        KeepRun(last.journal);
        return false;
    }
    TakeBack(last.journal);
    return true;
}
