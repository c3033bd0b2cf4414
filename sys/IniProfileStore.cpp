/*
 * Holds the profile in memory as sections in file order, each a list of name and value pairs. The
 * constructor loads the file once, after which reads are answered from memory alone. A write
 * changes the memory first and then has Save put the whole text through ReplaceFileContents. Names
 * are compared without regard to case, while their spelling is kept as first stored. Only sections
 * and pairs are held, so comment lines and blank lines do not come back when the file is written.
 */
#include "sys/IniProfileStore.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "sys/FileReplace.h"
#include "sys/Text.h"

namespace sys {

namespace {

// The carriage return is among the blanks because getline leaves it at the end of a CRLF line. For
// "  a b\r", first is 2 and last is 4, so three characters stay: "a b".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

IniProfileStore::IniProfileStore(std::string path) : filePath(std::move(path)) {
    Load();
}

// Goes on through later sections of the same name when the key is not in the first. The pointer
// leads into sections, so a write may make it invalid; the callers here copy or parse the value at
// once.
const std::string* IniProfileStore::Find(const std::string& section, const std::string& key) const {
    for (const Section& candidate : sections) {
        if (!sys::EqualsIgnoringCase(candidate.name, section)) {
            continue;
        }
        for (const auto& [name, value] : candidate.values) {
            if (sys::EqualsIgnoringCase(name, key)) {
                return &value;
            }
        }
    }
    return nullptr;
}

std::optional<std::string> IniProfileStore::ReadString(const std::string& section,
                                                       const std::string& key) const {
    const std::string* value = Find(section, key);
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<int> IniProfileStore::ReadInt(const std::string& section,
                                            const std::string& key) const {
    const std::string* value = Find(section, key);
    if (value == nullptr || value->empty()) {
        return std::nullopt;
    }
    int number = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, number);
    // The whole value must be a number that fits an int: "12px" stops before end and "99999999999"
    // sets error, so both read as nothing. from_chars takes a minus sign but no plus sign.
    return error == std::errc() && stop == end ? std::optional<int>(number) : std::nullopt;
}

bool IniProfileStore::WriteInt(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

// The change stays in memory even when Save fails and this returns false, so the next successful
// write stores it too.
bool IniProfileStore::WriteString(const std::string& section, const std::string& key,
                                  const std::string& text) {
    Section* target = nullptr;
    for (Section& candidate : sections) {
        if (sys::EqualsIgnoringCase(candidate.name, section)) {
            target = &candidate;
            break;
        }
    }
    if (target == nullptr) {
        target = &sections.emplace_back(Section{section, {}});
    }
    for (auto& [name, old] : target->values) {
        if (sys::EqualsIgnoringCase(name, key)) {
            old = text;
            return Save();
        }
    }
    // A key that stands only in a later section of the same name is added to the first one, which
    // Find searches first, so the new value is the one read.
    target->values.emplace_back(key, text);
    return Save();
}

void IniProfileStore::Load() {
    // A file that cannot be opened ends the loop at once and leaves an empty profile.
    std::ifstream file(filePath);
    std::string line;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back(Section{Trimmed(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const auto equals = line.find('=');
        // Pairs before the first section have nowhere to go and are dropped; the test also keeps
        // sections.back() valid below.
        if (equals == std::string::npos || sections.empty()) {
            continue;
        }
        // The first equals sign splits the line, so "a = b=c" gives the key "a" and the value
        // "b=c".
        sections.back().values.emplace_back(Trimmed(line.substr(0, equals)),
                                            Trimmed(line.substr(equals + 1)));
    }
}

bool IniProfileStore::Save() const {
    if (filePath.empty()) {
        return false;
    }
    std::string text;
    for (const Section& section : sections) {
        text += '[' + section.name + "]\n";
        for (const auto& [name, value] : section.values) {
            text += name + '=' + value + '\n';
        }
    }
    const std::filesystem::path path(filePath);
    if (path.has_parent_path()) {
        std::error_code ignored;  // a missing folder shows as the replacement's failure
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    return ReplaceFileContents(filePath, text) == 0;
}

}  // namespace sys
