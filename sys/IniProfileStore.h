#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sys/Profile.h"

namespace sys {

// A profile kept in a small text file of "[section]" lines and "key=value" lines, read once and
// written whole after each change.
class IniProfileStore final : public ProfileStore {
public:
    explicit IniProfileStore(std::string filePath);

    std::optional<std::string> ReadString(const std::string& section,
                                          const std::string& key) const override;
    std::optional<int> ReadInt(const std::string& section, const std::string& key) const override;
    bool WriteInt(const std::string& section, const std::string& key, int value) override;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;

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
