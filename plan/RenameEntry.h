#pragma once

#include "plan/ObjectId.h"
#include "plan/PlannedOperation.h"

// One entry of the plan: an operation with the serial number its list row refers to. The number
// comes second, where it fits in the room the operation leaves after its flags.
struct RenameEntry : PlannedOperation, CObjectID {};
