#include "plan/FolderTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr std::size_t kBlockBytes = 64 << 10;

}  // namespace

std::string_view FolderTable::Keep(std::string_view path) {
    if (path.size() > blockLeft) {
        const std::size_t size = std::max(kBlockBytes, path.size());
        blocks.push_back(std::make_unique<char[]>(size));
        blockEnd = blocks.back().get();
        blockLeft = size;
    }
    char* const kept = blockEnd;
    std::memcpy(kept, path.data(), path.size());
    blockEnd += path.size();
    blockLeft -= path.size();
    return {kept, path.size()};
}

std::size_t FolderTable::SlotOf(std::string_view path, std::uint64_t hash) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots[slot] != 0) {
        const std::uint32_t number = slots[slot] - 1;
        if (hashes[number] == hash && paths[number] == path) {
            return slot;
        }
        slot = (slot + 1) & mask;
    }
    return slot;
}

void FolderTable::Grow() {
    slots.assign(slots.empty() ? 64 : slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t number = 0; number < paths.size(); ++number) {
        std::size_t slot =
            static_cast<std::size_t>((hashes[number] * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots[slot] = number + 1;
    }
}

FolderTable::Found FolderTable::NumberOf(std::string_view path) {
    if ((paths.size() + 1) * 2 > slots.size()) {
        Grow();
    }
    const std::uint64_t hash = std::hash<std::string_view>{}(path);
    const std::size_t slot = SlotOf(path, hash);
    if (slots[slot] != 0) {
        return {slots[slot] - 1, false};
    }
    const auto number = static_cast<std::uint32_t>(paths.size());
    paths.push_back(Keep(path));
    hashes.push_back(hash);
    slots[slot] = number + 1;
    return {number, true};
}
