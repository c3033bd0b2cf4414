/*
 * Sorts a pass's items in place, sharing the work with a helper thread from 4096 items on.
 */
#include "plan/SortPass.h"

#include <algorithm>

#include "plan/HelperThread.h"
#include "plan/PlanOrder.h"

void SortItems(PassState& pass) {
    const auto before = [&pass](const ScanItem& a, const ScanItem& b) {
        return PlansBefore(pass, a, b);
    };
    std::vector<ScanItem>& items = pass.items;
    const auto middle = items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
    constexpr std::size_t kItemsToShare = 4096;  // fewer are sorted faster than a thread starts
    HelperThread other;
    if (items.size() >= kItemsToShare) {
        other = HelperThread([&] { std::sort(items.begin(), middle, before); });
    }
    // Covers both a short list, for which no thread was requested, and a helper that did not
    // start.
    if (!other.Started()) {  // sorted here, whole
        std::sort(items.begin(), items.end(), before);
        return;
    }
    std::sort(middle, items.end(), before);
    // The merge touches both halves, so the helper must have finished its own.
    other.Join();
    std::inplace_merge(items.begin(), middle, items.end(), before);
}
