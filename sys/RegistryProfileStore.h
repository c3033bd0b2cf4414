#pragma once

#include <string>

#include "sys/Profile.h"

namespace sys {

// A profile in the Windows registry, as the system's programs keep theirs: each section a key
// under keyPath in HKEY_CURRENT_USER, integers as REG_DWORD and strings as REG_SZ, names and
// texts in the active code page. The registry ignores the letter case of key and value names.
// Windows only.
class RegistryProfileStore final : public ProfileStore {
public:
    // keyPath: for example "Software\\PELLUCID FORGE\\veltrane".
    explicit RegistryProfileStore(std::string keyPath);

    std::optional<std::string> ReadString(const std::string& section,
                                          const std::string& key) const override;
    std::optional<int> ReadInt(const std::string& section, const std::string& key) const override;
    // Creates the keys when missing.
    bool WriteInt(const std::string& section, const std::string& key, int value) override;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    std::string SectionKey(const std::string& section) const;

    std::string keyPath;
};

// The key of the user's profile: "Software\\PELLUCID FORGE\\" and the program file's base name.
std::string UserProfileKey();
// The same key for the program file named programFileName (with or without its extension).
std::string ProfileKeyOfProgram(std::string programFileName);

}  // namespace sys
