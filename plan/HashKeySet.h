#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A set of 64-bit keys that are hashes already, in one array with no allocation per key: a plan
// of a million files keeps one for the names it has planned.
class HashKeySet {
public:
    // Adds key; false when it was there.
    bool Insert(std::uint64_t key);
    bool Contains(std::uint64_t key) const;
    bool Empty() const { return count == 0 && !hasZero; }

private:
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();

    std::vector<std::uint64_t> slots;  // a power of two of them, at most half taken; 0 is free
    std::size_t count = 0;             // keys in slots
    bool hasZero = false;              // 0 itself, which marks a free slot
};
