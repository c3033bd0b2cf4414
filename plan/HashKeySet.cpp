#include "plan/HashKeySet.h"

// The slot that holds key, or the free slot where it would go.
std::size_t HashKeySet::SlotOf(std::uint64_t key) const {
    const std::size_t mask = slots.size() - 1;
    // The keys are hashes, but their low bits may not be the ones that vary most.
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots[slot] != 0 && slots[slot] != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void HashKeySet::Grow() {
    Rehash(slots.empty() ? 16 : slots.size() * 2);
}

void HashKeySet::Reserve(std::size_t count) {
    std::size_t size = slots.empty() ? 16 : slots.size();
    while (count * 2 > size) {
        size *= 2;
    }
    if (size > slots.size()) {
        Rehash(size);
    }
}

void HashKeySet::Rehash(std::size_t size) {
    std::vector<std::uint64_t> old(size, 0);
    old.swap(slots);
    for (const std::uint64_t key : old) {
        if (key != 0) {
            slots[SlotOf(key)] = key;
        }
    }
}

bool HashKeySet::Insert(std::uint64_t key) {
    if (key == 0) {
        const bool added = !hasZero;
        hasZero = true;
        return added;
    }
    if ((count + 1) * 2 > slots.size()) {
        Grow();
    }
    std::uint64_t& slot = slots[SlotOf(key)];
    if (slot == key) {
        return false;
    }
    slot = key;
    ++count;
    return true;
}

bool HashKeySet::Contains(std::uint64_t key) const {
    if (key == 0) {
        return hasZero;
    }
    return !slots.empty() && slots[SlotOf(key)] == key;
}
