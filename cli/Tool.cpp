#include "cli/Tool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/Interrupt.h"
#include "cli/RowFormat.h"
#include "cli/RowPrinter.h"
#include "cli/TerminalProgress.h"
#include "plan/ClockShift.h"
#include "plan/DestinationChoice.h"
#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/PlanSources.h"
#include "plan/ProfileOptions.h"
#include "plan/Texts.h"
#include "run/Execute.h"
#include "run/ForwardingRecorder.h"
#include "run/JournalUndo.h"
#include "run/RunJournal.h"
#include "run/RunTexts.h"
#include "store/Destinations.h"
#include "store/KstDatabase.h"
#include "sys/Console.h"
#include "sys/FileSystem.h"
#include "sys/Folders.h"
#include "sys/Process.h"
#include "sys/Profile.h"
#include "sys/Translation.h"
#include "veltrane/Version.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailures = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInterrupted = 130;  // as a shell reports a command ended by Ctrl-C

constexpr const char* kTableName = "veltrane.csv";

// One line on standard error, after the program's name.
void Complain(const std::string& text) {
    sys::WriteText(stderr, "veltrane-cli: " + text + "\n");
}

// The table named on the command line, or the one the window uses. Only a run may create its
// folder: a dry run writes nothing.
std::string TablePath(const CliOptions& options) {
    if (options.table) {
        return *options.table;
    }
    const std::string folder = sys::DataFolder(options.run);
    return folder.empty() ? std::string() : folder + kTableName;
}

// Opens the table and loads what it remembers. A dry run opens only a table that exists, since
// opening creates a missing one. False when a table that exists cannot be read and nothing
// chooses the destination: its remembered destinations would silently become renames in place.
bool LoadRemembered(PlanModel& model, CKstDBMgr& store, const CliOptions& options) {
    const std::string path = TablePath(options);
    if (path.empty() || (!options.run && !sys::StatusOf(path))) {
        return true;
    }
    if (store.OpenDatabase(path) != 0) {
        LoadDestinations(model, store);
        return true;
    }
    if (!store.FoundUnreadableTable()) {
        Complain(sys::FillIn(TR("cannot use the table %s; nothing is remembered"), {path}));
        return true;
    }
    if (!options.destination && !options.inPlace) {
        Complain(sys::FillIn(TR("cannot read the table %s, which says where the files go; "
                                "give --to or --in-place"),
                             {path}));
        return false;
    }
    Complain(sys::FillIn(TR("cannot read the table %s; nothing is remembered and the table "
                            "is left as it is"),
                         {path}));
    return true;
}

// Saves what the run chose; a table that cannot be saved is reported.
void SaveRemembered(PlanModel& model, CKstDBMgr& store) {
    if (const int error = SaveDestinations(model, store); error != 0) {
        Complain(
            sys::FillIn(TR("cannot save the table %s: %s"),
                        {store.GetCurrentEngine()->GetFile()->GetPath(), std::strerror(error)}));
    }
}

// The destination the command line asks for, remembered for the plan's folders as choosing one in
// the window remembers it.
DestinationRequest DestinationAsked(const CliOptions& options) {
    if (options.inPlace) {
        return {.kind = DestinationRequest::Kind::InPlace};
    }
    if (options.destination) {
        return {.kind = DestinationRequest::Kind::Folder, .folder = *options.destination};
    }
    return {};
}

// The rows of a plan (model) as fields and cells; an undo's rows (no model) as their cells.
void PrintRows(const MemoryListView& view, PlanModel* model, const CliOptions& options) {
    for (const ListRow& row : view.Rows()) {
        std::string line;
        if (options.format != RowFormat::Json) {
            line = FormatRowTsv(row);
        } else if (model != nullptr) {
            line = FormatRowJson(row, FactsOfRow(row, *model, options.plan.timeSource));
        } else {
            line = FormatCellsJson(row);
        }
        sys::WriteText(stdout, line + "\n");
    }
}

void PrintSummary(const RunCounts& counts, RowFormat format) {
    const std::string summary =
        format == RowFormat::Json ? FormatSummaryJson(counts) : RunSummaryText(counts);
    sys::WriteText(stdout, summary + "\n");
}

// One row per step taken back: how it went, the name the run gave, the old name, and why a
// file was left as it is.
ListRow UndoRow(const UndoStep& step) {
    ListRow row;
    for (const std::string& text :
         {UndoWord(step), step.destination, step.source, UndoReason(step)}) {
        row.cells.push_back(ListCell{text});
    }
    return row;
}

// A run taken back whole takes back the destinations it remembered, in the table it was
// remembered in; a table that is not there remembers nothing to take back.
void TakeBackTable(const UndoReport& report, const CliOptions& options) {
    const std::string path = TablePath(options);
    if (report.remembered.empty() || path.empty() || !sys::StatusOf(path)) {
        return;
    }
    CKstDBMgr store;
    if (store.OpenDatabase(path) == 0) {
        Complain(sys::FillIn(TR("cannot use the table %s; nothing is remembered"), {path}));
        return;
    }
    PlanModel model;
    LoadDestinations(model, store);
    TakeBackRemembered(model, report.remembered);
    SaveRemembered(model, store);
}

int Undo(const CliOptions& options) {
    // An undo ended by Ctrl-C is one cut short, which the next finishes.
    SetInterruptLine(TR("stopped by Ctrl-C; --undo again takes back the rest"));
    const LastRun last = FindLastRun(sys::DataFolder(false));
    if (last.state == LastRunState::None) {
        Complain(texts::NothingToUndo());
        return kExitOk;
    }
    if (last.state == LastRunState::Running) {
        Complain(texts::RunStillGoing());
        return kExitFailures;
    }
    const UndoReport report = UndoRun(last.journal);
    if (report.lockError != 0) {
        Complain(texts::JournalNotLocked(last.journal, std::strerror(report.lockError)));
        return kExitFailures;
    }
    if (report.malformed) {
        Complain(RefusalText(report, last.journal));
        return kExitFailures;
    }
    TakeBackTable(report, options);
    MemoryListView view;
    for (const UndoStep& step : report.steps) {
        view.AddRow(UndoRow(step));
    }
    PrintRows(view, nullptr, options);
    const int successes = static_cast<int>(report.steps.size()) - report.failures;
    PrintSummary({successes, report.failures}, options.format);
    return report.failures == 0 ? kExitOk : kExitFailures;
}

// The plan's rows (PlanSources, as the window makes them), and a message row for each source the
// code page cannot hold.
void Plan(IListBoxView& view, PlanModel& model, const CliOptions& options,
          const std::vector<std::string>& unusable) {
    const PlanOutcome outcome = PlanSources(view, model,
                                            {.options = options.plan,
                                             .destination = DestinationAsked(options),
                                             .namesOutsideCodePage = unusable});
    // The tool shows no lists: only the rows tell what was decided.
    (void)outcome;
}

// The plan's options as the window's settings leave them; how rows show is the tool's own.
PlanOptions ProfileStart() {
    PlanOptions options = ReadPlanOptions(sys::Profile::ForUser());
    options.showFullPath = PlanOptions{}.showFullPath;
    return options;
}

bool PlanMet(const PlanModel& model, const std::string& camera) {
    return std::binary_search(model.cameraModels.begin(), model.cameraModels.end(), camera);
}

// Offers the clock shift remembered for each camera model of the plan that the command line
// gives none for, and says which shifts given name a model the plan did not meet (mistyped).
void OfferCameraShifts(const PlanModel& model, const CliOptions& options) {
    for (const ClockShifts::ModelShift& shift : options.plan.shifts.models) {
        if (!PlanMet(model, shift.model)) {
            Complain(sys::FillIn(TR("no photo of the plan was taken by %s: its --shift shifts "
                                    "nothing"),
                                 {shift.model}));
        }
    }
    for (const std::string& camera : model.cameraModels) {
        const auto remembered = model.cameraShifts.find(camera);
        const bool given = std::any_of(
            options.plan.shifts.models.begin(), options.plan.shifts.models.end(),
            [&camera](const ClockShifts::ModelShift& shift) { return shift.model == camera; });
        if (remembered == model.cameraShifts.end() || given) {
            continue;
        }
        Complain(sys::FillIn(TR("the clock of %s was shifted by %s before; --shift '%s=%s' "
                                "shifts it again"),
                             {camera, FormatClockShift(remembered->second), camera,
                              FormatClockShift(remembered->second)}));
    }
}

// Takes the sources that the code page cannot hold out of sources; they are returned, to be
// shown as message rows.
std::vector<std::string> TakeOutsideCodePage(std::vector<std::string>& sources,
                                             const std::vector<std::string>& outsideCodePage) {
    std::vector<std::string> taken;
    std::erase_if(sources, [&](const std::string& source) {
        const bool outside = std::find(outsideCodePage.begin(), outsideCodePage.end(), source) !=
                             outsideCodePage.end();
        if (outside) {
            taken.push_back(source);
        }
        return outside;
    });
    return taken;
}

}  // namespace

int RunTool(const std::vector<std::string>& arguments,
            const std::vector<std::string>& outsideCodePage) {
    SetInterruptLine(TR("stopped by Ctrl-C; nothing was renamed or copied"));
    const ParsedOptions parsed = ParseOptions(arguments, ProfileStart());
    if (!parsed.error.empty()) {
        sys::WriteText(stderr, UsageErrorText(parsed.error));
        return kExitUsage;
    }
    CliOptions options = parsed.options;
    if (options.help) {
        sys::WriteText(stdout, UsageText());
        return kExitOk;
    }
    if (options.version) {
        sys::WriteText(stdout, std::string("veltrane-cli ") + version::kNumber + "\n");
        return kExitOk;
    }
    if (options.undo) {
        return Undo(options);
    }

    const std::vector<std::string> unusable = TakeOutsideCodePage(options.sources, outsideCodePage);
    // Paths as given are relative to where the tool runs; what is remembered must not be.
    for (std::string& source : options.sources) {
        source = sys::AbsolutePath(source);
    }
    if (options.destination) {
        options.destination = sys::AbsolutePath(*options.destination);
        // A mistyped folder would be remembered and every later copy would fail.
        const auto status = sys::StatusOf(*options.destination);
        if (!status || !status->isFolder) {
            Complain(sys::FillIn(TR("--to: no such folder: %s"), {*options.destination}));
            return kExitUsage;
        }
    }

    TerminalProgress terminal(sys::StandardErrorIsTerminal());
    PlanModel model(options.sources);
    CKstDBMgr store;
    if (!LoadRemembered(model, store, options)) {
        return kExitUsage;
    }

    if (!options.run) {
        // The rows go out as they are planned.
        RowPrinter printer(stdout, options.format, &model, options.plan.timeSource);
        Plan(printer, model, options, unusable);
        printer.Finish();
        OfferCameraShifts(model, options);
        // As for a run: a source left out of the plan would be left out of it.
        return printer.LeftOut() == 0 ? kExitOk : kExitFailures;
    }
    MemoryListView view;
    Plan(view, model, options, unusable);
    OfferCameraShifts(model, options);
    RememberCameraShifts(model, options.plan.shifts);

    terminal.SetTotal(view.GetCount());
    const std::string dataFolder = sys::DataFolder();
    RunJournal journal(options.journal ? dataFolder : std::string());
    // The table is saved as soon as the record holds the plan: before the first file is touched,
    // since a flush of the table after the run would wait for the disk to take every rename with
    // it. A run that does not start saves nothing.
    ForwardingRecorder recorder(options.journal ? &journal : nullptr,
                                [&] { SaveRemembered(model, store); });
    // From here on files may be touched: Ctrl-C lets the current one finish.
    InterruptStopsRun();
    const RunCounts counts = ExecutePlan(model, view, terminal, recorder);
    if (counts.recordError != 0) {
        Complain(texts::JournalNotWritten(dataFolder, std::strerror(counts.recordError)));
        return kExitFailures;
    }
    MarkNotTried(model, view, counts);
    PrintRows(view, &model, options);
    PrintSummary(counts, options.format);
    if (counts.aborted) {
        return kExitInterrupted;
    }
    // A file left out of the plan was not copied either: a script must not take it for done.
    return counts.failures == 0 && counts.leftOut == 0 ? kExitOk : kExitFailures;
}
