#pragma once

#include <cstdint>
#include <string>

#include "plan/ObjectId.h"

// One planned operation: give source the name destination in place, or copy it there.
struct RenameEntry : CObjectID {
    std::string source;
    std::string destination;
    bool copy = false;
    // The source's size and modification time when it was planned, so that the run's journal
    // need not read them again; statusKnown is false for an entry planned without them.
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    bool statusKnown = false;
};
