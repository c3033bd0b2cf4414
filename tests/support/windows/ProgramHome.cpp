/*
 * Gives a test a clean start in the program's real data folder and user registry key. Nothing is
 * redirected here: Platform remembers both places, and they are cleared when a ProgramHome is made
 * and again when it goes. Objects alive at the same time therefore share, and clear, the same data
 * if the program reports the same places for them.
 */
#include "tests/support/ProgramHome.h"

#include <filesystem>

#include "sys/Folders.h"
#include "sys/RegistryProfileStore.h"
#include "sys/Win32Names.h"

namespace testing_support {

namespace {

// What the program leaves beside itself: its tables, their lock files and the run journals.
bool LeftByTheProgram(const std::filesystem::path& name) {
    const std::string text = name.string();
    const auto endsWith = [&text](const std::string& end) {
        // The size is checked first because a text shorter than the ending would make the
        // subtraction wrap round and compare throw.
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".csv") || endsWith(".CSV") || endsWith(".lock") || endsWith(".journal");
}

void ClearFolder(const std::string& folder) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Other files stay, since the folder may hold more than the program's data.
        if (LeftByTheProgram(entry.path().filename())) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

}  // namespace

struct ProgramHome::Platform {
    std::string folder = sys::DataFolder();
    std::string key = sys::UserProfileKey();
    // Takes away the key with all its sections, so profile settings made before the test are lost
    // as well.
    void Clear() const {
        ClearFolder(folder);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    }
};

ProgramHome::ProgramHome() : platform(std::make_unique<Platform>()) {
    platform->Clear();
}

ProgramHome::~ProgramHome() {
    platform->Clear();
}

std::string ProgramHome::DataFolder() const {
    return platform->folder;
}

void ProgramHome::SetProfileString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    ::RegSetKeyValueA(HKEY_CURRENT_USER, (platform->key + "\\" + section).c_str(), key.c_str(),
                      REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

// Each value's name and kind under each section key, one line each.
std::string ProgramHome::ProfileContents() const {
    std::string contents;
    HKEY root = nullptr;
    // No key means that nothing was stored, and the result is empty.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, platform->key.c_str(), 0, KEY_READ, &root) !=
        ERROR_SUCCESS) {
        return contents;
    }
    char section[256];
    for (DWORD i = 0; ::RegEnumKeyA(root, i, section, sizeof section) == ERROR_SUCCESS; ++i) {
        HKEY sectionKey = nullptr;
        if (::RegOpenKeyExA(root, section, 0, KEY_READ, &sectionKey) != ERROR_SUCCESS) {
            continue;
        }
        char name[256];
        // RegEnumValueA replaces this with the length of the name it found, so the loop sets it
        // back to the whole buffer before each call. Otherwise a longer name after a short one
        // would not fit and would end the loop early.
        DWORD nameSize = sizeof name;
        DWORD kind = 0;
        for (DWORD j = 0; ::RegEnumValueA(sectionKey, j, name, &nameSize, nullptr, &kind, nullptr,
                                          nullptr) == ERROR_SUCCESS;
             ++j, nameSize = sizeof name) {
            // A string value "Width" in section "Main" gives the line "Main/Width 1", as REG_SZ is
            // 1.
            contents += std::string(section) + "/" + name + " " + std::to_string(kind) + "\n";
        }
        ::RegCloseKey(sectionKey);
    }
    ::RegCloseKey(root);
    return contents;
}

}  // namespace testing_support
