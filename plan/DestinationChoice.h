#pragma once

#include <string>
#include <vector>

#include "plan/PlanModel.h"

// The choice of destination as both front ends make it: what the window's two drop-down lists
// show and select, whether files are copied, and how a choice is remembered in the folder map.

// One line of a drop-down list.
struct ChoiceItem {
    std::string text;
    // Source item: its destination item (0 renames in place). Destination item: a destination id.
    int value = 0;
};

// What the two lists show and select and whether files are copied, decided from the model.
struct DestinationChoice {
    std::vector<ChoiceItem> sourceItems;  // only when the source list is rebuilt
    int sourceSelection = -1;             // the source item to select; -1 keeps the list's own
    int selectedSourceIndex = -1;         // a remembered folder's item in a rebuilt list, else -1
    bool selectedSourceInPlace = false;  // source list kept: its selected item now renames in place
    std::vector<ChoiceItem> destinationItems;  // item 0 renames in place
    int destinationSelection = 0;
    bool copyMode = false;
};

// The lists for folder: the folder all sources share (rebuildSources) or the selected source
// item's text. An empty folder matches no remembered folder. No failure.
DestinationChoice ChooseDestinations(const PlanModel& model, const std::string& folder,
                                     bool rebuildSources);

// For a plan of several folders (no one folder to choose for): selects the destination all of
// folders are remembered to copy into, and copies there; a folder not remembered, renamed in place
// or sent elsewhere than the others leaves the choice as it is (renaming in place).
void ChooseSharedDestination(DestinationChoice& choice, const PlanModel& model,
                             const std::vector<std::string>& folders);

// Remembers that folder's files are renamed in place: the folder map points at the folder's own
// history entry (the same path first, else one the path syntax takes for it, else a new one).
// An empty folder remembers nothing.
void RememberInPlace(PlanModel& model, const std::string& folder);

// Remembers the history entry with destinationId for folder; an empty folder remembers nothing.
void RememberDestinationId(PlanModel& model, const std::string& folder, int destinationId);

// Remembers destination (without its trailing separator, added to the history when new) for
// folder; an empty folder remembers nothing.
void RememberDestination(PlanModel& model, const std::string& folder,
                         const std::string& destination);

// What a run remembered for one of its source folders: the destination the table mapped it to
// before the run and the one the run mapped it to (each empty where the folder was not mapped).
struct RememberedFolder {
    std::string folder;
    std::string destination;
    std::string before;
};

// What the folder map holds for each of the model's source folders, and held in the table
// before the run (tableFolderMap).
std::vector<RememberedFolder> RememberedOf(const PlanModel& model);

// Takes back what a run that was taken back remembered: each folder still mapped to the run's
// destination is mapped to what it was before, or forgotten where it was not mapped. A folder
// mapped anew since the run keeps its mapping.
void TakeBackRemembered(PlanModel& model, const std::vector<RememberedFolder>& remembered);
