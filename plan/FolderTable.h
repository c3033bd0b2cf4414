#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Gives each folder path of a pass a number of its own (0, 1, 2 ... in the order first met), so
// that what a pass knows of its folders can be kept in arrays: a pass into day folders meets a
// new folder for nearly every file, and a map node and a string for each cost more than the
// file's whole plan. Paths compare byte for byte; they are kept in a few large blocks.
class FolderTable {
public:
    struct Found {
        std::uint32_t number = 0;
        bool added = false;  // the path was not in the table before
    };
    // The number of path, given now when path is new. No failure.
    Found NumberOf(std::string_view path);
    // The path of a number given. No failure.
    std::string_view PathOf(std::uint32_t number) const { return paths[number]; }
    std::size_t Size() const { return paths.size(); }

private:
    std::string_view Keep(std::string_view path);
    std::size_t SlotOf(std::string_view path, std::uint64_t hash) const;
    void Grow();

    // A power of two of slots, at most half taken: the number + 1, 0 for a free slot.
    std::vector<std::uint32_t> slots;
    std::vector<std::uint64_t> hashes;    // by number
    std::vector<std::string_view> paths;  // by number, into blocks
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t blockLeft = 0;
    char* blockEnd = nullptr;
};
