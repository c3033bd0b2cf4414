#pragma once

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "plan/PlanOptions.h"

// Rebuilds the plan and the list from the model's sources: every file found, oldest first,
// and a message row for each source that cannot be used. How a pass goes: plan/Scan.cpp.
void BuildPlan(IListBoxView& view, PlanModel& model, const PlanOptions& options);
