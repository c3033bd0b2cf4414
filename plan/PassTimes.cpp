#include "plan/PassTimes.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "plan/HelperThread.h"

void ReadTimes(PassState& pass, TimeSource source, VideoTime videoTime) {
    if (source == TimeSource::Modified) {
        return;
    }
    std::vector<ScanItem>& items = pass.items;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < items.size(); i = next++) {
            ScanItem& item = items[i];
            item.time = TimeOfFile(pass.PathOf(item), item.status->modified, source, videoTime);
        }
    };
    constexpr std::size_t kItemsPerThread = 64;  // fewer are read faster than a thread starts
    const std::size_t wanted = std::min<std::size_t>(
        std::max(1U, std::thread::hardware_concurrency()) * 2, items.size() / kItemsPerThread);
    RunOnThreads(wanted, work);
}
