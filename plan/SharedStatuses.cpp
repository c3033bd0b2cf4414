#include "plan/SharedStatuses.h"

#include <algorithm>

SharedStatuses::SharedStatuses(std::vector<Status> statuses) {
    std::sort(statuses.begin(), statuses.end());
    for (std::size_t i = 1; i < statuses.size(); ++i) {
        const bool repeated = statuses[i] == statuses[i - 1];
        if (repeated && (shared.empty() || shared.back() != statuses[i])) {
            shared.push_back(statuses[i]);
        }
    }
}

bool SharedStatuses::Contains(std::int64_t modified, std::uint64_t size) const {
    return std::binary_search(shared.begin(), shared.end(), Status{modified, size});
}
