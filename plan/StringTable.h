#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Gives each string of a pass (a folder's path, a stem of letter suffixes) a number of its own,
// 0, 1, 2 ... in the order first met, so that what a pass knows of each can be kept in arrays: a
// pass into day folders meets a new folder and a new stem for nearly every file, and a map node
// and a string for each cost more than the file's whole plan. Strings compare byte for byte;
// they are kept in a few large blocks.
class StringTable {
public:
    struct Found {
        std::uint32_t number = 0;
        bool added = false;  // the string was not in the table before
    };
    // The number of text, given now when text is new. No failure.
    Found NumberOf(std::string_view text);
    // The number of text, when it has one.
    std::optional<std::uint32_t> Find(std::string_view text) const;
    // The string of a number given. No failure.
    std::string_view TextOf(std::uint32_t number) const { return texts[number]; }
    std::size_t Size() const { return texts.size(); }

private:
    std::string_view Keep(std::string_view text);
    std::size_t SlotOf(std::string_view text, std::uint64_t hash) const;
    void Grow();

    // A power of two of slots, at most half taken: the number + 1, 0 for a free slot.
    std::vector<std::uint32_t> slots;
    std::vector<std::uint64_t> hashes;    // by number
    std::vector<std::string_view> texts;  // by number, into blocks
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t blockLeft = 0;
    char* blockEnd = nullptr;
};
