#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan/FolderWalk.h"
#include "plan/IListBoxView.h"
#include "plan/PathName.h"
#include "plan/PlanModel.h"
#include "plan/ScanPass.h"
#include "sys/FileSystem.h"

// What the pass first learns of a source: whether it can be used, and whether it is a folder,
// whose files are then read with all the other folders' at once.
struct SourceCheck {
    std::optional<sys::FileStatus> status;
    bool tooLong = false;
    int walked = -1;  // a folder's walked folder
};

// Checks every source, and reads the folders among them depth levels deep (their files at depth 1)
// with walk, all at once.
std::vector<SourceCheck> CheckSources(const PathList& sources, FolderWalk& walk, int depth);

// Adds the files of the source at path to the pass, or the message of why it cannot be used; a
// folder that gives no file gets its row in view at once.
void ScanSource(IListBoxView& view, PlanModel& model, PassState& pass, FolderWalk& walk,
                const SourceCheck& check, const std::string& path, int depth);
