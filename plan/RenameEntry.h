#pragma once

#include "plan/ObjectId.h"
#include "plan/PlannedOperation.h"

// One entry of the plan: an operation with the serial number its list row refers to.
struct RenameEntry : CObjectID, PlannedOperation {};
