#pragma once

#include <memory>
#include <string>

namespace testing_support {

// Where the program keeps its table, its journals and its profile, fresh for one test and put
// back afterwards. POSIX: temporary folders named in XDG_DATA_HOME and XDG_CONFIG_HOME.
// Windows: the test program's own folder (the program keeps its table beside itself), cleared of
// tables and journals before and after, and the registry key named after the test program.
class ProgramHome {
public:
    ProgramHome();
    ~ProgramHome();
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    // The folder of the table and the journals, with its separator.
    std::string DataFolder() const;
    // Sets a string in the user's profile, as the user or an earlier run would have.
    void SetProfileString(const std::string& section, const std::string& key,
                          const std::string& value);
    // Every value in the profile, for seeing that nothing was written.
    std::string ProfileContents() const;

private:
    struct Platform;
    std::unique_ptr<Platform> platform;
};

}  // namespace testing_support
