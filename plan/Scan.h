#pragma once

#include <string>
#include <vector>

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"

// Appends the full paths of the files in folder to files, entering subfolders while depth is
// above 0; returns how many it appended.
int CollectFiles(const std::string& folder, int depth, std::vector<std::string>& files);

// Rebuilds the plan and the list from the model's sources: every file found, oldest first,
// and a message row for each source that cannot be used.
void BuildPlan(IListBoxView& view, PlanModel& model, bool keepName, int depth, bool showFullPath);
