/*
 * Turns times into stamps in blocks of 1024: a maker thread appends finished blocks to a queue in
 * index order, and the planning thread takes them from its front. The queue and the stop flag are
 * shared under one mutex, and one condition variable serves both waits, for room and for a block.
 * Without a maker, the taking thread makes the same blocks on demand.
 */
#include "plan/StampsAhead.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "plan/DateName.h"

namespace {

constexpr std::size_t kBlockStamps = 1024;
constexpr std::size_t kBlocksAhead = 8;  // beyond which the maker waits for the planning

}  // namespace

StampsAhead::StampsAhead(std::size_t count, TimeOf timeOf)
    : count(count), timeOf(std::move(timeOf)) {
    if (count <= kBlockStamps) {
        return;  // fewer are made faster than a thread starts
    }
    try {
        maker = std::thread([this] { MakeAll(); });
    } catch (const std::system_error&) {
        // Made where they are taken.
    }
}

StampsAhead::~StampsAhead() {
    if (!maker.joinable()) {
        return;
    }
    {
        // Set under the lock, so that the maker cannot check the flag, miss the notification and
        // then sleep for good while join waits for it.
        const std::lock_guard guard(lock);
        stopping = true;
    }
    changed.notify_all();
    maker.join();
}

StampsAhead::Block StampsAhead::Make(std::size_t block) const {
    const std::size_t begin = block * kBlockStamps;
    const std::size_t end = std::min(count, begin + kBlockStamps);
    Block stamps;
    stamps.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        stamps.push_back(FormatStamp(timeOf(i)));
    }
    return stamps;
}

void StampsAhead::MakeAll() {
    // Rounded up: 2500 times give 3 blocks, the last with 452 stamps.
    const std::size_t blocks = (count + kBlockStamps - 1) / kBlockStamps;
    for (std::size_t block = 0; block < blocks; ++block) {
        // Made before locking, so that the taker is not held up by the formatting. One finished
        // block may thus wait in hand beside the eight queued.
        Block stamps = Make(block);
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return made.size() < kBlocksAhead || stopping; });
        if (stopping) {
            return;
        }
        made.push_back(std::move(stamps));
        guard.unlock();
        changed.notify_all();
    }
}

StampsAhead::Block StampsAhead::NextBlock() {
    if (!maker.joinable()) {
        return Make(blocksMadeHere++);
    }
    std::unique_lock guard(lock);
    // Past the last block this would wait forever; Take's index being below count prevents that.
    changed.wait(guard, [this] { return !made.empty(); });
    Block next = std::move(made.front());
    made.pop_front();
    guard.unlock();
    changed.notify_all();
    return next;
}

std::optional<std::string> StampsAhead::Take(std::size_t index) {
    const std::size_t block = index / kBlockStamps;
    // Blocks come strictly in order, so skipped ones are fetched and dropped. After index 5, index
    // 2100 fetches blocks 1 and 2, then reads place 52.
    while (!taken || currentBlock < block) {
        current = NextBlock();
        currentBlock = taken ? currentBlock + 1 : 0;
        taken = true;
    }
    // Moved out, hence each index can be taken only once.
    return std::move(current[index % kBlockStamps]);
}
