#include "plan/NumberCounters.h"

#include <algorithm>

#include "sys/FileSystem.h"

NumberCounters::NumberCounters(NameFormat format, std::string prefix, std::string suffix)
    : format(format), prefix(std::move(prefix)), suffix(std::move(suffix)) {}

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

NumberCounters::Folder& NumberCounters::FolderOf(std::string_view path) {
    auto known = folders.find(std::string(path));
    if (known != folders.end()) {
        return known->second;
    }
    Folder& folder = folders[std::string(path)];
    sys::FolderReader reader(path.empty() ? std::string(".") : std::string(path));
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        if (const auto found = NumberOf(entry.name)) {
            std::int64_t& highest = folder.highest[found->key];
            highest = std::max(highest, found->number);
        }
    }
    return folder;
}

std::int64_t NumberCounters::Next(std::string_view folder, const std::string& key) {
    const Folder& known = FolderOf(folder);
    const auto highest = known.highest.find(key);
    return highest == known.highest.end() ? 1 : highest->second + 1;
}

void NumberCounters::Used(std::string_view folder, const std::string& key, std::int64_t number) {
    std::int64_t& highest = FolderOf(folder).highest[key];
    highest = std::max(highest, number);
}
