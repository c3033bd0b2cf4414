#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plan/NameFormat.h"
#include "plan/StringTable.h"

// The numbers of a numbered name format, counted per folder and per day, month or folder (the
// format's key): counting continues after the highest number the folder holds in that format
// (a gap is not filled) and after every number given in the pass, so no two files share one.
class NumberCounters {
public:
    // Names count as the format's when they have prefix before and suffix after the number
    // (and the old name, when kept).
    NumberCounters(NameFormat format, std::string prefix, std::string suffix);

    // The next number for key in folder; the folder is listed on its first use. No failure: a
    // folder that cannot be listed holds no numbers.
    std::int64_t Next(std::string_view folder, const std::string& key);
    // folder is known not to be there (a date folder not made yet): it is not listed.
    void KnownEmpty(std::string_view folder);
    // number was given (or found taken): the next is after it.
    void Used(std::string_view folder, const std::string& key, std::int64_t number);

    // The number a file name of the folder holds for its key, when it has the format. No failure.
    struct Found {
        std::string key;
        std::int64_t number = 0;
    };
    std::optional<Found> NumberOf(std::string_view fileName) const;

private:
    struct Folder {
        // The highest number by key, sorted by key: a day folder holds one key, a folder of
        // mixed days a few hundred.
        std::vector<std::pair<std::string, std::int64_t>> highest;
        std::int64_t& HighestOf(const std::string& key);
    };
    Folder& FolderOf(std::string_view folder);

    NameFormat format;
    std::string prefix;
    std::string suffix;
    StringTable table;
    std::vector<Folder> folders;        // by the table's number
    std::optional<std::uint32_t> last;  // the folder asked for last: a file asks twice
};
