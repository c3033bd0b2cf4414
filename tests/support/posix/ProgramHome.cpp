/*
 * Gives a test a home of its own: while a ProgramHome lives, the XDG variables point into a
 * temporary folder, and the profile is a plain file below it that is read and written directly.
 */
#include "tests/support/ProgramHome.h"

#include <optional>

#include "sys/Profile.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

struct ProgramHome::Platform {
    // Must stay the first member: the two variables take their values from it, and being destroyed
    // in reverse order they go before the folder does.
    TempFolder home;
    ScopedVariable data{"XDG_DATA_HOME", home / "data"};
    ScopedVariable config{"XDG_CONFIG_HOME", home / "config"};
    std::string ProfilePath() const { return home / "config/veltrane/veltrane.ini"; }
};

ProgramHome::ProgramHome() : platform(std::make_unique<Platform>()) {}

ProgramHome::~ProgramHome() = default;

std::string ProgramHome::DataFolder() const {
    return platform->home / "data/veltrane/";
}

void ProgramHome::SetProfileString(const std::string& section, const std::string& key,
                                   const std::string& value) {
    const std::string path = platform->ProfilePath();
    const std::string before = Exists(path) ? ReadFile(path) : std::string();
    // The text so far is kept in front, and each call adds a header of its own, so two keys set in
    // section A leave two [A] blocks.
    WriteFile(path, before + "[" + section + "]\n" + key + "=" + value + "\n");
}

std::string ProgramHome::ProfileContents() const {
    const std::string path = platform->ProfilePath();
    return Exists(path) ? ReadFile(path) : std::string();
}

}  // namespace testing_support
