#pragma once

#include "plan/PathName.h"
#include "plan/PlanModel.h"

// The destination of a pass whose first usable source lies in folder: the one the model's folder
// map holds for it, or the folder itself (then remembered in the map and the destinations).
PathName DestinationFor(PlanModel& model, const PathName& folder);
