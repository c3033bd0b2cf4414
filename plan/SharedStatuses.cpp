#include "plan/SharedStatuses.h"

#include <algorithm>

SharedStatuses::SharedStatuses(std::vector<Status> statuses) {
    // A plan's files come ordered by time, which is mostly the modification time: then only the
    // sizes of each time need ordering.
    const auto byTime = [](const Status& a, const Status& b) { return a.first < b.first; };
    if (std::is_sorted(statuses.begin(), statuses.end(), byTime)) {
        for (auto run = statuses.begin(); run != statuses.end();) {
            const auto end = std::find_if(run, statuses.end(),
                                          [&](const Status& s) { return s.first != run->first; });
            std::sort(run, end);
            run = end;
        }
    } else {
        std::sort(statuses.begin(), statuses.end());
    }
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
