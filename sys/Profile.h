#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sys/Win32Names.h"

namespace sys {

// Where a profile keeps its values: a text file, or on Windows the registry.
class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // nullopt when the value is missing or is not of the kind asked for.
    virtual std::optional<std::string> ReadString(const std::string& section,
                                                  const std::string& key) const = 0;
    virtual std::optional<int> ReadInt(const std::string& section,
                                       const std::string& key) const = 0;
    // False when the value could not be kept.
    [[nodiscard]] virtual bool WriteInt(const std::string& section, const std::string& key,
                                        int value) = 0;
};

// The per-user profile: named sections of named string and integer values. Sections and keys
// ignore ASCII letter case, as registry keys do, so "Config" and "CONFIG" are one section. A
// missing value yields the caller's default.
class Profile {
public:
    // A profile in a small text file: reads filePath now; a missing or unreadable file is an
    // empty profile.
    explicit Profile(std::string filePath);
    explicit Profile(std::unique_ptr<ProfileStore> store);

    // The user's profile: on Windows the registry key "Software\PELLUCID FORGE\" of
    // HKEY_CURRENT_USER followed by the program file's base name, elsewhere the file
    // DefaultPath().
    static Profile ForUser();

    // "veltrane.ini" in ConfigFolder() (not made here); empty when there is no such folder, which
    // reads as an empty profile and cannot be saved.
    static std::string DefaultPath();

    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& fallback) const;
    // A value that is not a whole number yields fallback.
    int GetProfileInt(const std::string& section, const std::string& key, int fallback) const;
    // Keeps the value at once; false when it cannot be kept. A file is written whole in one
    // step, as ReplaceFileContents does, and when that fails it keeps its old contents while the
    // value still reads back from this object.
    [[nodiscard]] bool WriteProfileInt(const std::string& section, const std::string& key,
                                       int value);

private:
    std::unique_ptr<ProfileStore> store;
};

}  // namespace sys
