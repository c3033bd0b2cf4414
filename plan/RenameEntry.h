#pragma once

#include <memory>

#include "plan/NumberedNext.h"
#include "plan/ObjectId.h"
#include "plan/PlannedOperation.h"

// One entry of the plan: an operation with the serial number its list row refers to.
struct RenameEntry : CObjectID, PlannedOperation {
    // For a numbered name: how to name the file with a later number (shared by nothing else; a
    // pointer keeps the entries of other formats small).
    std::shared_ptr<const NumberedNext> next;
};
