#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plan/NamePattern.h"

// The numbers of a name pattern's {n}, counted per folder and per the name with the number left
// out (its PatternName): counting continues after the highest number the folder holds in a name
// of that shape (a gap is not filled) and after every number given in the pass.
class PatternNumbers {
public:
    // The next number for name in folder; the folder is listed on its first use. No failure: a
    // folder that cannot be listed holds no numbers.
    std::int64_t Next(std::string_view folder, const PatternName& name);
    // folder is known not to be there (a folder not made yet): it is not listed.
    void KnownEmpty(std::string_view folder);
    // number was given (or found taken): the next is after it.
    void Used(std::string_view folder, const PatternName& name, std::int64_t number);

private:
    struct Folder {
        std::vector<std::string> names;                         // as listed, sorted
        std::unordered_map<std::string, std::int64_t> highest;  // by KeyOf
    };
    Folder& FolderOf(std::string_view folder);
    std::int64_t& HighestOf(Folder& folder, const PatternName& name);

    std::unordered_map<std::string, Folder> folders;
};
