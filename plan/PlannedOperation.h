#pragma once

#include <cstdint>
#include <string>

#include "sys/FileSystem.h"

// One operation of a plan: give source the name destination in place, or copy it there. The
// plan's entries, the run's record and its journal all hold it as it is.
struct PlannedOperation {
    std::string source;
    std::string destination;
    bool copy = false;
    // The source's size and modification time when it was planned, so that the run's journal
    // need not read them again; statusKnown is false for an operation planned without them.
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    bool statusKnown = false;
    // The source's identity when it was planned, where it could be read: a rename keeps it, so
    // the undo can tell the very file the run renamed from another of the same size and time.
    bool identityKnown = false;
    sys::FileIdentity identity{};
};

// Gives operation the size, time and identity of the file at path as it is now (zero and unknown
// where it cannot be read): for an operation planned without them.
inline void TakeStatusOf(const std::string& path, PlannedOperation& operation) {
    const auto found = sys::StatusAndIdentityOf(path);
    operation.size = found ? found->status.size : 0;
    operation.modified = found ? found->status.modified : 0;
    operation.statusKnown = true;
    operation.identityKnown = found && found->identity;
    operation.identity =
        found ? found->identity.value_or(sys::FileIdentity{}) : sys::FileIdentity{};
}
