/*
 * Hands out the numbers of numbered names from the highest number known per folder and key.
 * FolderOf gives each folder an index through the string table and, on first use, lists it and
 * keeps what NumberOf reads from its file names. Next only looks up, so a caller has to report the
 * number with Used before asking again, or it gets the same one.
 */
#include "plan/NumberCounters.h"

#include <algorithm>

#include "sys/FileSystem.h"

NumberCounters::NumberCounters(NameFormat format, std::string prefix, std::string suffix)
    : format(format), prefix(std::move(prefix)), suffix(std::move(suffix)) {}

// Strips the prefix and suffix and leaves the rest to ReadNumberedName; a base without the suffix
// is passed on whole.
std::optional<NumberCounters::Found> NumberCounters::NumberOf(std::string_view fileName) const {
    // The base name up to the first dot: a sidecar's "20040123_0001.JPG.xmp" counts too.
    std::string_view base = fileName.substr(0, fileName.find('.'));
    if (!base.starts_with(prefix)) {
        return std::nullopt;
    }
    base.remove_prefix(prefix.size());
    if (!suffix.empty() && base.ends_with(suffix)) {
        base.remove_suffix(suffix.size());
    }
    const auto read = ReadNumberedName(format, base);
    if (!read) {
        return std::nullopt;
    }
    return Found{read->key, read->number};
}

namespace {

// Where key is, or would go, in a folder's sorted highest numbers.
template <typename Highest>
auto PlaceOf(Highest& highest, const std::string& key) {
    return std::lower_bound(
        highest.begin(), highest.end(), key,
        [](const auto& known, const std::string& wanted) { return known.first < wanted; });
}

}  // namespace

std::int64_t& NumberCounters::Folder::HighestOf(const std::string& key) {
    const auto at = PlaceOf(highest, key);
    if (at != highest.end() && at->first == key) {
        return at->second;
    }
    // 0 stands for no number yet, which Used then raises. Inserting at the lower bound keeps the
    // order PlaceOf's binary search needs.
    return highest.insert(at, {key, 0})->second;
}

NumberCounters::Folder& NumberCounters::FolderOf(std::string_view path) {
    if (last && path == table.TextOf(*last)) {
        return folders[*last];
    }
    const StringTable::Found found = table.NumberOf(path);
    last = found.number;
    if (!found.added) {
        return folders[found.number];
    }
    std::vector<std::pair<std::string, std::int64_t>> read;
    sys::FolderReader reader(path.empty() ? std::string(".") : std::string(path));
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        if (auto number = NumberOf(entry.name)) {
            read.emplace_back(std::move(number->key), number->number);
        }
    }
    // Sorted by key and number: the last of each key is its highest.
    std::sort(read.begin(), read.end());
    // Lands at the index the table just gave, so table and folders have to grow together, as in
    // KnownEmpty.
    Folder& folder = folders.emplace_back();
    for (auto& number : read) {
        // Numbers 2 and 5 of one key arrive in that order, and 5 replaces 2.
        if (!folder.highest.empty() && folder.highest.back().first == number.first) {
            folder.highest.back().second = number.second;
        } else {
            folder.highest.push_back(std::move(number));
        }
    }
    return folder;
}

void NumberCounters::KnownEmpty(std::string_view folder) {
    const StringTable::Found found = table.NumberOf(folder);
    last = found.number;
    if (found.added) {
        folders.emplace_back();
    }
}

std::int64_t NumberCounters::Next(std::string_view folder, const std::string& key) {
    const Folder& known = FolderOf(folder);
    const auto at = PlaceOf(known.highest, key);
    return at == known.highest.end() || at->first != key ? 1 : at->second + 1;
}

void NumberCounters::Used(std::string_view folder, const std::string& key, std::int64_t number) {
    std::int64_t& highest = FolderOf(folder).HighestOf(key);
    // A lower number reported later changes nothing: after 7, Used with 3 still lets Next give 8.
    highest = std::max(highest, number);
}
