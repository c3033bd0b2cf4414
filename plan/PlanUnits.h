#pragma once

#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"
#include "plan/PlanOptions.h"
#include "plan/ScanPass.h"

// Plans the pass's sorted files, oldest first, one by one or a unit at a time (plan/ShotUnits.h),
// into the model's entries and view's rows, for the pass's destination.
void PlanFiles(IListBoxView& view, PlanModel& model, PassState& pass, const PlanOptions& options);
