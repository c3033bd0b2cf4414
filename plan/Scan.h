#pragma once

#include <set>
#include <string>
#include <vector>

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "plan/PlanOptions.h"
#include "sys/FileSystem.h"

// What a search of folders has met beside its files: the folders it entered, so that a folder
// reached again (through a link, or from another source) is searched once, and a message for
// each subfolder it could not search.
struct FolderSearch {
    std::set<sys::FileIdentity> entered;
    std::vector<std::string> messages;
};

// Appends the full paths of the regular files in folder to files, entering subfolders (and links
// to them) while depth is above 0 and each real folder once; returns how many it appended.
// Copy temporaries are left out. A folder search has already entered gives 0 and no files.
int SearchFolder(const std::string& folder, int depth, std::vector<std::string>& files,
                 FolderSearch& search);

// SearchFolder of a search of its own, whose messages are dropped.
int CollectFiles(const std::string& folder, int depth, std::vector<std::string>& files);

// Rebuilds the plan and the list from the model's sources: every file found, oldest first,
// and a message row for each source that cannot be used.
void BuildPlan(IListBoxView& view, PlanModel& model, const PlanOptions& options);
