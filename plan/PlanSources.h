#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan/DestinationChoice.h"
#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "plan/PlanOptions.h"

// What the user asks of the destination of a plan, beside what the folder map remembers.
struct DestinationRequest {
    enum class Kind {
        Remembered,  // as the folder map says
        InPlace,     // rename the files where they are
        Folder,      // copy into folder (added to the remembered destinations when new)
        HistoryId,   // copy into the remembered destination with id
    };
    Kind kind = Kind::Remembered;
    std::string folder{};
    int id = 0;
};

// Everything a plan is made from beside the model: the same for the window and the tool.
struct PlanRequest {
    PlanOptions options{};
    DestinationRequest destination{};
    // The folder the destination lists are for: the window's selected source item while it keeps
    // its source list. Nothing or empty: the sources' own folders (PlanFolders).
    std::optional<std::string> listedFolder{};
    bool rebuildSources = true;  // the choice gives the source list's items
    // Sources the code page cannot hold, shown as message rows after the plan.
    std::vector<std::string> namesOutsideCodePage{};
};

// What the plan decided beside its rows and entries.
struct PlanOutcome {
    DestinationChoice choice;  // what the destination lists show; copyMode is the model's
    // False when a destination was asked for and there was no folder to remember it for (no
    // source): nothing was remembered.
    bool destinationUsed = true;
};

// The folders a destination asked for is remembered for: the listed folder when given, else the
// one folder all sources lie in, else each source's folder once (in the sources' order).
std::vector<std::string> PlanFolders(const PlanModel& model,
                                     const std::optional<std::string>& listedFolder);

// The one way a plan is made, for the window and the tool alike: remembers the destination
// asked for, decides between copying and renaming in place (the destination all the plan's
// folders share, renaming in place when they share none), rebuilds the model's entries and the
// rows of view (BuildPlan), then a message row for each name the code page cannot hold.
[[nodiscard]] PlanOutcome PlanSources(IListBoxView& view, PlanModel& model,
                                      const PlanRequest& request);
