#pragma once

#include <functional>
#include <optional>
#include <string>

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "progress/IProgressMessage.h"
#include "run/Execute.h"

struct UndoReport;

// The main window's runs: carrying the shown plan out with a journal, the summary that offers
// to take the run back, and taking back the last run of any process, the one a kill left
// unfinished among them. Its questions and reports go through ui::Prompter(); the window only
// shows the plan again or closes as each step answers.
class WindowRuns {
public:
    // How the window goes on after a run's summary.
    enum class AfterRun {
        Close,         // everything went: the window is done
        ShowOutcomes,  // some rows failed: they stay shown, and the next press plans anew
        PlanAgain,     // the user took the run back: the plan is made again
    };

    WindowRuns(PlanModel& model, IListBoxView& rows, ProgressMessage& progress)
        : model(model), rows(rows), progress(progress) {}

    // Carries the plan of the rows out, writing its journal first; nothing when the journal
    // could not be written, which the user is told, and nothing was touched. planRecorded is
    // called once the journal holds the plan, before the first file is touched.
    std::optional<RunCounts> Run(const std::function<void()>& planRecorded = {});
    // Before a run: when every planned file is already there, says so and returns true.
    bool SaysAllThereAlready();
    // Tells the user how the run went; a run that renamed files may be taken back from there.
    AfterRun Summarise(const RunCounts& counts);
    // Whether there is a last run to take back (of this process or another, ended or killed).
    static bool CanTakeBackLastRun();
    // Asks, then takes back the last run; false when there was none or the user said no.
    bool TakeBackLastRun();
    // At start-up: offers to take back a run whose process was killed before it ended; true when
    // it was taken back.
    bool OfferUnfinishedRun();

private:
    // Takes back the run of journal, and says in a message box how many files it restored, or
    // names those it could not.
    UndoReport TakeBack(const std::string& journal);

    PlanModel& model;
    IListBoxView& rows;
    ProgressMessage& progress;
    std::string journal;  // the journal of the latest run; empty before the first
};
