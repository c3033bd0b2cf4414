#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/ContentIndex.h"
#include "plan/HashKeySet.h"
#include "plan/NumberCounters.h"
#include "plan/PatternNumbers.h"
#include "plan/StringTable.h"
#include "plan/SuffixPositions.h"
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
    // Makes room for count names to be planned.
    void ReservePlanned(std::size_t count) { planned.Reserve(count); }

    // Takes listing, just read, as the listing of folder, so that the folder is not read again;
    // a folder listed already keeps its listing.
    void AddListing(const std::string& folder, const sys::FolderListing& listing);

    // Whether folder, below base, is not there: base's listing lacks firstStep (a date folder the
    // run is to make). It is then known empty with no look at the disk.
    bool AbsentBelow(std::string_view base, std::string_view firstStep, std::string_view folder);

    // The files of copies' folders known by their bytes.
    ContentIndex& Contents() { return contents; }
    // Where the pass's letter suffixes stand, stem by stem.
    SuffixPositions& Suffixes() { return suffixes; }
    // The pass's numbers of format (with prefix and suffix), made on the first call; a pass
    // plans with one format.
    NumberCounters& Numbers(NameFormat format, const std::string& prefix,
                            const std::string& suffix) {
        if (!numbers) {
            numbers.emplace(format, prefix, suffix);
        }
        return *numbers;
    }
    // The pass's numbers of a name pattern.
    PatternNumbers& PatternCounts() { return patternNumbers; }

    enum class NameState { Planned, Absent, MayExist };
    // Planned in this pass, else MayExist's answer in one look. No failure.
    NameState StateOf(std::string_view folder, std::string_view fileName);

private:
    // What is known of one folder: the hashes of its case-folded names, sorted (none, with
    // readable unset, when it could not be listed), and its path's hash for the keys of the names
    // planned in it.
    struct Folder {
        std::uint64_t pathHash = 0;
        bool listed = false;  // nameHashes and readable hold a listing
        bool readable = false;
        std::vector<std::uint64_t> nameHashes;
    };

    // The folder's entry, made on its first use; it is listed only when a name is looked up.
    Folder& FolderOf(std::string_view folder);
    const Folder& ListedFolder(std::string_view folder);
    bool MayExist(const Folder& folder, std::string_view fileName, std::uint64_t nameHash) const;

    StringTable table;
    std::vector<Folder> records;  // by the table's number
    // The folder used last, kept so that a folder's names looked up one after another, and a
    // name planned right after it is looked up, cost no look-up of the folder.
    std::optional<std::uint32_t> last;
    HashKeySet planned;
    SuffixPositions suffixes;
    ContentIndex contents;
    std::optional<NumberCounters> numbers;
    PatternNumbers patternNumbers;
};
