#pragma once

#include <string>

#include "plan/ObjectId.h"

// One planned operation: give source the name destination in place, or copy it there.
struct RenameEntry : CObjectID {
    std::string source;
    std::string destination;
    bool copy = false;
};
