#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Files known by their bytes: what a copy's destination folder holds and what the pass plans to
// copy into it, by size, so that a photo there already under any name or time, or met twice on
// one card, is copied once. A file of the source's size and modification time counts unread
// where no other source shares them (as a file at the new name does); else only files of the
// source's size are read: one of a size alone until a byte differs, those of a size that many
// share once each for a hash of their first bytes, and a match is then read in full.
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
    // trustedTime, when given, is source's modification time where no other source shares its
    // size and time: a file of that size and time counts as its copy unread, as a file at its new
    // name with them does.
    std::optional<Copy> CopyOf(std::string_view folder, const std::string& source,
                               std::uint64_t size, std::optional<std::int64_t> trustedTime);

    // source (size bytes, modified) is planned to be copied into folder as fileName.
    void AddPlanned(std::string_view folder, const std::string& source, std::uint64_t size,
                    std::int64_t modified, std::string fileName);

private:
    struct Known {
        std::string path;      // what to read: the file on disk, or the planned copy's source
        std::string fileName;  // its name in the folder
        bool onDisk = true;
        std::int64_t modified = 0;
    };
    // The files of one size; once two or more are known, each is hashed, once.
    struct SameSize {
        std::vector<Known> known;
        std::unordered_multimap<std::int64_t, std::size_t> byTime;   // into known, on disk only
        std::unordered_multimap<std::uint64_t, std::size_t> byHash;  // into known
        std::size_t hashed = 0;  // known[0, hashed) are in byHash or could not be read
    };
    using BySize = std::unordered_map<std::uint64_t, SameSize>;
    static void Add(SameSize& group, Known known);
    static const Known* Find(SameSize& group, const std::string& source,
                             std::optional<std::int64_t> trustedTime);
    BySize& FolderOf(std::string_view folder);
    std::unordered_map<std::string, BySize> folders;
};
