#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plan/FileTime.h"

// The stamps (FormatStamp) of a plan's times, made a block at a time on a thread of their own
// ahead of the planning, which takes them in order: turning a time into calendar fields is a
// large part of planning a file, and needs nothing the planning decides. Made where they are
// taken when no thread can be started.
class StampsAhead {
public:
    using TimeOf = std::function<FileTime(std::size_t index)>;

    // timeOf gives the times of indexes 0 to count - 1, from the maker's thread, while this lives.
    StampsAhead(std::size_t count, TimeOf timeOf);
    ~StampsAhead();
    StampsAhead(const StampsAhead&) = delete;
    StampsAhead& operator=(const StampsAhead&) = delete;

    // The stamp of the time of index, which must be below count and above any index taken
    // before (indexes may be skipped).
    std::optional<std::string> Take(std::size_t index);

private:
    using Block = std::vector<std::optional<std::string>>;

    Block Make(std::size_t block) const;
    Block NextBlock();
    void MakeAll();

    std::size_t count;
    TimeOf timeOf;
    Block current;                   // the block taken from last
    std::size_t currentBlock = 0;    // its number, when any was taken
    bool taken = false;              // whether any block was taken
    std::size_t blocksMadeHere = 0;  // made on the taking thread, when no thread could start

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Block> made;  // made, not yet taken
    bool stopping = false;
    std::thread maker;  // not joinable when it could not be started
};
