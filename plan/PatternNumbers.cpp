#include "plan/PatternNumbers.h"

#include <algorithm>

#include "sys/FileSystem.h"

namespace {

// A shape's key: what comes before and after its number, apart by a byte no name holds.
std::string KeyOf(const PatternName& name) {
    std::string key = name.before;
    key += '\0';
    key += name.after;
    return key;
}

}  // namespace

PatternNumbers::Folder& PatternNumbers::FolderOf(std::string_view path) {
    auto known = folders.find(std::string(path));
    if (known != folders.end()) {
        return known->second;
    }
    Folder& folder = folders[std::string(path)];
    sys::FolderReader reader(path.empty() ? std::string(".") : std::string(path));
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        folder.names.push_back(std::move(entry.name));
    }
    std::sort(folder.names.begin(), folder.names.end());
    return folder;
}

// The highest number of the shape, read from the folder's names on the shape's first use: only
// those that begin with what comes before the number, so that a pattern whose every file has a
// shape of its own ({name}_{n}) reads each name a few times, not once for every file.
std::int64_t& PatternNumbers::HighestOf(Folder& folder, const PatternName& name) {
    auto [found, added] = folder.highest.try_emplace(KeyOf(name), 0);
    if (!added) {
        return found->second;
    }
    for (auto listed = std::lower_bound(folder.names.begin(), folder.names.end(), name.before);
         listed != folder.names.end() && listed->starts_with(name.before); ++listed) {
        if (const auto number = NumberIn(*listed, name.before, name.after)) {
            found->second = std::max(found->second, *number);
        }
    }
    return found->second;
}

std::int64_t PatternNumbers::Next(std::string_view folder, const PatternName& name) {
    return HighestOf(FolderOf(folder), name) + 1;
}

void PatternNumbers::KnownEmpty(std::string_view folder) {
    folders.try_emplace(std::string(folder));
}

void PatternNumbers::Used(std::string_view folder, const PatternName& name, std::int64_t number) {
    std::int64_t& highest = HighestOf(FolderOf(folder), name);
    highest = std::max(highest, number);
}
