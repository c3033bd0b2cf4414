/*
 * Hands each read and write of a profile to the one ProfileStore it owns, an IniProfileStore when
 * built from a file path, and gives the caller's fallback where the store returns nothing.
 */
#include "sys/Profile.h"

#include "sys/Folders.h"
#include "sys/IniProfileStore.h"

namespace sys {

Profile::Profile(std::string filePath)
    : store(std::make_unique<IniProfileStore>(std::move(filePath))) {}

Profile::Profile(std::unique_ptr<ProfileStore> profileStore) : store(std::move(profileStore)) {}

std::string Profile::DefaultPath() {
    const std::string folder = ConfigFolder(false);
    // An empty folder gives an empty path, since the bare file name would mean a file in the
    // current folder. No separator is added here, so the folder must already end with one.
    return folder.empty() ? std::string() : folder + "veltrane.ini";
}

std::string Profile::GetProfileString(const std::string& section, const std::string& key,
                                      const std::string& fallback) const {
    return store->ReadString(section, key).value_or(fallback);
}

int Profile::GetProfileInt(const std::string& section, const std::string& key, int fallback) const {
    return store->ReadInt(section, key).value_or(fallback);
}

bool Profile::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return store->WriteInt(section, key, value);
}

bool Profile::WriteProfileString(const std::string& section, const std::string& key,
                                 const std::string& value) {
    // A value with a line break is refused before the store is touched.
    if (value.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    return store->WriteString(section, key, value);
}

}  // namespace sys
