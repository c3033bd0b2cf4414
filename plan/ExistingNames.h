#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plan/HashKeySet.h"
#include "sys/FolderListing.h"

// Answers "can a file of this path exist?" from one listing of each folder, so that planning
// need not ask the file system about every name it tries. A "no" is certain for the moment of
// the listing; a "yes" must still be confirmed with a status query. Names compare without
// regard to ASCII letter case, so a case-insensitive file system is never answered wrongly;
// a name with other bytes always gets a "yes".
class ExistingNames {
public:
    // Whether folder (as it would be joined with a name) may hold an entry called fileName.
    bool MayExist(std::string_view folder, std::string_view fileName);

    // Names planned in this pass are taken as surely as names on disk: two files of one second
    // must not be planned onto one name. Letter case is ignored here too (a memory card's file
    // system ignores it), so IMG.jpg and IMG.JPG of one folder never share a stamp; a rare hash
    // clash only costs a letter suffix.
    void AddPlanned(std::string_view folder, std::string_view fileName);

    // Takes listing, just read, as the listing of folder, so that the folder is not read again;
    // a folder listed already keeps its listing.
    void AddListing(const std::string& folder, const sys::FolderListing& listing);

    enum class NameState { Planned, Absent, MayExist };
    // Planned in this pass, else MayExist's answer in one look. No failure.
    NameState StateOf(std::string_view folder, std::string_view fileName);

private:
    // Hashes of the case-folded names of one folder, sorted; empty with unreadable set when the
    // folder could not be listed.
    struct Listing {
        std::vector<std::uint64_t> nameHashes;
        bool readable = false;
    };

    const Listing& ListingOf(std::string_view folder);
    bool MayExist(std::string_view folder, std::string_view fileName, std::uint64_t nameHash);
    std::uint64_t PlannedKey(std::string_view folder, std::uint64_t nameHash);

    std::unordered_map<std::string, Listing> folders;
    // The folder looked up last, whose names come together: its listing without a hash.
    std::string lastFolder;
    const Listing* lastListing = nullptr;
    HashKeySet planned;
    std::string hashedFolder;  // the folder of the latest key, whose hash is kept
    std::uint64_t hashedFolderHash = 0;
};
