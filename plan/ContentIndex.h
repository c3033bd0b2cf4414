#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Files known by their bytes: what a copy's destination folder holds and what the pass plans to
// copy into it, by size, so that a photo there already under any name or time, or met twice on
// one card, is copied once. Only files of the source's size are read, never trusted by their
// size and time alone (another camera's photo of that second and size is another photo): one of
// a size alone until a byte differs, those of a size that many share once each for a hash of
// their first bytes, and a match is then read in full.
class ContentIndex {
public:
    // The file of folder (listed on its first use) or planned into it that holds source's bytes
    // (size bytes): its file name and whether it is on disk (not only planned); nothing when
    // none does. No failure: what cannot be read holds no copy.
    struct Copy {
        std::string fileName;
        std::string path;
        bool onDisk = true;
    };
    std::optional<Copy> CopyOf(std::string_view folder, const std::string& source,
                               std::uint64_t size);

    // source (size bytes) is planned to be copied into folder as fileName.
    void AddPlanned(std::string_view folder, const std::string& source, std::uint64_t size,
                    std::string fileName);

private:
    struct Known {
        std::string path;      // what to read: the file on disk, or the planned copy's source
        std::string fileName;  // its name in the folder
        bool onDisk = true;
    };
    // The files of one size; once two or more are known, each is hashed, once.
    struct SameSize {
        std::vector<Known> known;
        std::unordered_multimap<std::uint64_t, std::size_t> byHash;  // into known
        std::size_t hashed = 0;  // known[0, hashed) are in byHash or could not be read
    };
    using BySize = std::unordered_map<std::uint64_t, SameSize>;
    static const Known* Find(SameSize& group, const std::string& source);
    BySize& FolderOf(std::string_view folder);
    std::unordered_map<std::string, BySize> folders;
};
