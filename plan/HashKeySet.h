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
    // Makes room for count keys at once, so that a set whose size is known is not grown (and
    // its keys moved) time after time.
    void Reserve(std::size_t count);
    bool Empty() const { return count == 0 && !hasZero; }

private:
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();
    void Rehash(std::size_t size);  // a power of two

    std::vector<std::uint64_t> slots;  // a power of two of them, at most half taken; 0 is free
    std::size_t count = 0;             // keys in slots
    bool hasZero = false;              // 0 itself, which marks a free slot
};
