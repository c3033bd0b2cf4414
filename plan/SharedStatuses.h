#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The statuses (modification time and size) that more than one source of a plan shares. A file
// at a source's new name with the source's status is taken for the source itself, unless its
// status is shared: then it may be the copy of another source, and only the bytes tell.
class SharedStatuses {
public:
    using Status = std::pair<std::int64_t, std::uint64_t>;  // modified, size

    SharedStatuses() = default;
    // statuses: one for each source of the plan.
    explicit SharedStatuses(std::vector<Status> statuses);

    bool Contains(std::int64_t modified, std::uint64_t size) const;

private:
    std::vector<Status> shared;  // sorted, each once
};
