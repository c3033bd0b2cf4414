/*
 * Copies each distinct string once into a block and numbers it by its place in texts and hashes;
 * slots is an open-addressing hash table leading from a string to that number. NumberOf makes room
 * first, then probes, and enters a new string at the free slot where the probe ended. Nothing is
 * removed, so a free slot proves a string absent.
 */
#include "plan/StringTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr std::size_t kBlockBytes = 64 << 10;

}  // namespace

std::string_view StringTable::Keep(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The rest of the old block is given up, and a text above 64 KiB gets a block of its own size.
    // Blocks never move or grow, which keeps earlier views valid.
    if (text.size() > blockLeft) {
        const std::size_t size = std::max(kBlockBytes, text.size());
        blocks.push_back(std::make_unique<char[]>(size));
        blockEnd = blocks.back().get();
        blockLeft = size;
    }
    char* const kept = blockEnd;
    std::memcpy(kept, text.data(), text.size());
    blockEnd += text.size();
    blockLeft -= text.size();
    return {kept, text.size()};
}

std::size_t StringTable::SlotOf(std::string_view text, std::uint64_t hash) const {
    const std::size_t mask = slots.size() - 1;
    // The multiplication spreads the hash into the upper half, which the shift brings down. The
    // mask needs a power of two of slots.
    std::size_t slot = static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    // Ends because at least half the slots are free.
    while (slots[slot] != 0) {
        const std::uint32_t number = slots[slot] - 1;
        if (hashes[number] == hash && texts[number] == text) {
            return slot;
        }
        slot = (slot + 1) & mask;
    }
    return slot;
}

void StringTable::Grow() {
    slots.assign(slots.empty() ? 64 : slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t number = 0; number < texts.size(); ++number) {
        // A slot depends on the mask, so every number is placed anew. The texts are known to
        // differ, so none are compared.
        std::size_t slot =
            static_cast<std::size_t>((hashes[number] * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots[slot] = number + 1;
    }
}

std::optional<std::uint32_t> StringTable::Find(std::string_view text) const {
    // Without slots the mask would wrap round and the probe would read outside the array.
    if (slots.empty()) {
        return std::nullopt;
    }
    const std::size_t slot = SlotOf(text, std::hash<std::string_view>{}(text));
    return slots[slot] != 0 ? std::optional<std::uint32_t>(slots[slot] - 1) : std::nullopt;
}

StringTable::Found StringTable::NumberOf(std::string_view text) {
    // With 64 slots the 33rd string doubles them, as 66 > 64. This must precede SlotOf, since
    // growing moves the slots.
    if ((texts.size() + 1) * 2 > slots.size()) {
        Grow();
    }
    const std::uint64_t hash = std::hash<std::string_view>{}(text);
    const std::size_t slot = SlotOf(text, hash);
    if (slots[slot] != 0) {
        return {slots[slot] - 1, false};
    }
    const auto number = static_cast<std::uint32_t>(texts.size());
    texts.push_back(Keep(text));
    hashes.push_back(hash);
    slots[slot] = number + 1;
    return {number, true};
}
