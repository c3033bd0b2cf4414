#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plan/PathName.h"
#include "plan/RenameEntry.h"
#include "progress/IProgressMessage.h"

// The renames of the latest run: source path -> destination path, in byte order of the source.
using RenameLog = std::map<std::string, std::string>;

// Everything a plan is made from, the plan itself, and what a run leaves behind.
struct PlanModel {
    PlanModel(std::unique_ptr<ui::ProgressMessage> progress, const std::vector<std::string>& paths);

    // Forgets the sources, the plan and the removed rows; the remembered destinations stay.
    void ResetSources();
    // The entry with that id, or else the first entry; null only for an empty plan.
    RenameEntry* FindEntryById(int id);

    // Source folder -> id of its destination in destinations; keys compare as the path syntax
    // says, which must not change while the map holds keys.
    std::map<PathName, int, PathNameLess> folderMap;
    PathList destinations;  // oldest first, only ever appended to
    PathList sources;
    std::vector<RenameEntry> entries;
    std::set<std::string> excluded;  // source paths the user removed from the list
    bool copyMode = false;
    RenameLog renameLog;
    std::unique_ptr<ui::ProgressMessage> progress;
};
