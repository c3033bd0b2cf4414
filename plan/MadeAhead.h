#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "plan/HelperThread.h"

// Values for indexes 0 to count - 1, made a block at a time on a thread of their own ahead of the
// caller, who takes them in order: what planning a file needs that nothing planned before it
// decides (its stamp, its path) is made on another core while the files before it are planned.
// Made where they are taken when no thread can be started.
template <typename Value>
class MadeAhead {
public:
    using Make = std::function<Value(std::size_t index)>;

    // make is called on the maker's thread, while this lives.
    MadeAhead(std::size_t count, Make make) : count(count), make(std::move(make)) {
        if (count <= kBlockValues) {
            return;  // fewer are made faster than a thread starts
        }
        maker = HelperThread([this] { MakeAll(); });  // none: made where they are taken
    }

    ~MadeAhead() {
        if (!maker.Started()) {
            return;
        }
        {
            const std::lock_guard guard(lock);
            stopping = true;
        }
        changed.notify_all();
        maker.Join();
    }

    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    // The value of index, which must be below count and above any index taken before (indexes
    // may be skipped).
    Value Take(std::size_t index) {
        const std::size_t block = index / kBlockValues;
        while (!taken || currentBlock < block) {
            current = NextBlock();
            currentBlock = taken ? currentBlock + 1 : 0;
            taken = true;
        }
        return std::move(current[index % kBlockValues]);
    }

private:
    using Block = std::vector<Value>;

    static constexpr std::size_t kBlockValues = 1024;
    static constexpr std::size_t kBlocksAhead = 8;  // beyond which the maker waits for the caller

    Block MakeBlock(std::size_t block) const {
        const std::size_t begin = block * kBlockValues;
        const std::size_t end = std::min(count, begin + kBlockValues);
        Block values;
        values.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
            values.push_back(make(i));
        }
        return values;
    }

    void MakeAll() {
        const std::size_t blocks = (count + kBlockValues - 1) / kBlockValues;
        for (std::size_t block = 0; block < blocks; ++block) {
            Block values = MakeBlock(block);
            std::unique_lock guard(lock);
            changed.wait(guard, [this] { return made.size() < kBlocksAhead || stopping; });
            if (stopping) {
                return;
            }
            made.push_back(std::move(values));
            guard.unlock();
            changed.notify_all();
        }
    }

    Block NextBlock() {
        if (!maker.Started()) {
            return MakeBlock(blocksMadeHere++);
        }
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return !made.empty(); });
        Block next = std::move(made.front());
        made.pop_front();
        guard.unlock();
        changed.notify_all();
        return next;
    }

    std::size_t count;
    Make make;
    Block current;                   // the block taken from last
    std::size_t currentBlock = 0;    // its number, once one was taken
    bool taken = false;              // whether a block was taken
    std::size_t blocksMadeHere = 0;  // made on the caller's thread, when no thread could start

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Block> made;  // made, not yet taken
    bool stopping = false;
    HelperThread maker;  // not started when no thread could be
};
