#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sys/Win32Names.h"

namespace sys {

// The per-user profile: named sections of named string and integer values, kept in a small
// text file. Sections and keys ignore ASCII letter case, as registry keys do, so "Config" and
// "CONFIG" are one section. A missing value yields the caller's default.
class Profile {
public:
    // Reads filePath now; a missing or unreadable file is an empty profile.
    explicit Profile(std::string filePath);

    // "veltrane.ini" in ConfigFolder() (not made here); empty when there is no such folder, which
    // reads as an empty profile and cannot be saved.
    static std::string DefaultPath();

    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& fallback) const;
    // A value that is not a whole number yields fallback.
    int GetProfileInt(const std::string& section, const std::string& key, int fallback) const;
    // Writes the file at once (creating its folder) in one step, as ReplaceFileContents does;
    // false when it cannot be written, and the file then keeps its old contents. The value is
    // kept in memory either way.
    bool WriteProfileInt(const std::string& section, const std::string& key, int value);

    const std::string& FilePath() const { return filePath; }

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };

    const std::string* Find(const std::string& section, const std::string& key) const;
    void Load();
    bool Save() const;

    std::string filePath;
    std::vector<Section> sections;
};

}  // namespace sys
