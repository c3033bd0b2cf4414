/*
 * Finds out where the program keeps its data and its configuration, and whether those folders are
 * made when asked for. Both functions run through the same tests, as a FolderKind handed in by the
 * test framework. On Windows the answer is compared with the path of the running program;
 * elsewhere each FolderCase sets the XDG variable and HOME for one test, with placeholders filled
 * in from that test's temporary folder. A found folder comes back with a trailing separator, and
 * an empty string means there is none.
 */
#include "sys/Folders.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#endif
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

// The program's two folders, each found from its own XDG variable on POSIX systems.
struct FolderKind {
    // Becomes part of the generated test names, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // With create set to true the folder is made if it is missing; with false only its path is
    // worked out.
    std::string (*call)(bool create);
    const char* variable;      // the XDG base folder's variable
    const char* homeRelative;  // its default under $HOME
};

const FolderKind folderKinds[] = {
    {"Data", sys::DataFolder, "XDG_DATA_HOME", ".local/share"},
    {"Config", sys::ConfigFolder, "XDG_CONFIG_HOME", ".config"},
};

// The test framework finds this by the type's namespace, so it has to stay beside FolderKind.
// Without it a failed test would show the parameter as raw bytes.
void PrintTo(const FolderKind& kind, std::ostream* out) {
    *out << kind.name;
}

#ifdef _WIN32
// On Windows the table and the profile lie beside the program.
class ProgramFolder : public testing::TestWithParam<FolderKind> {};

TEST_P(ProgramFolder, IsTheProgramsOwnFolder) {
    char program[MAX_PATH + 1] = {};
    // A null module stands for the program that is running, here the test itself.
    ASSERT_GT(::GetModuleFileNameA(nullptr, program, sizeof program), 0u);
    const std::string folder = GetParam().call(true);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    // Finding the folder at position 0 means that the program's path begins with it.
    EXPECT_EQ(std::string(program).rfind(folder, 0), 0u) << program;
    EXPECT_EQ(std::string(program).find('\\', folder.size()), std::string::npos) << program;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgramFolder, testing::ValuesIn(folderKinds),
                         [](const auto& info) { return std::string(info.param.name); });
#else

using testing_support::ScopedVariable;

struct FolderCase {
    const char* name;
    // Unset (nullopt) and set to an empty string are separate cases.
    std::optional<std::string> base;  // the kind's variable; "@" stands for the temporary folder
    std::optional<std::string> home;
    std::string expected;  // "" when no folder can be had; "%" stands for the kind's homeRelative
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class FolderFromEnvironment : public testing::TestWithParam<std::tuple<FolderKind, FolderCase> > {};

// Replaces a leading "@": with the temporary folder /tmp/t, "@/a/b" becomes "/tmp/t/a/b". Unset,
// empty and relative values pass through unchanged, so those cases reach the function under test
// as they are written.
std::optional<std::string> InTemp(const std::optional<std::string>& value, const TempFolder& temp) {
    if (!value || value->empty() || (*value)[0] != '@') {
        return value;
    }
    return temp.Path() + value->substr(1);
}

// Fills in "%" first and then "@". For the data folder, "@/%/veltrane/" becomes
// "/tmp/t/.local/share/veltrane/" when the temporary folder is /tmp/t.
std::string Expected(std::string pattern, const FolderKind& kind, const TempFolder& temp) {
    if (pattern.empty()) {
        return {};
    }
    if (const auto at = pattern.find('%'); at != std::string::npos) {
        pattern.replace(at, 1, kind.homeRelative);
    }
    // There is always a value here, because InTemp returns an empty optional only when it is given
    // one.
    return *InTemp(pattern, temp);
}

TEST_P(FolderFromEnvironment, IsFoundAndMade) {
    const auto& [kind, folderCase] = GetParam();
    TempFolder temp;
    // Serves the case where the base is this file: no folder can be made under it.
    testing_support::WriteFile(temp / "file", "");
    // Both variables must be in place before the call, whatever the environment of the test run
    // holds.
    ScopedVariable base(kind.variable, InTemp(folderCase.base, temp));
    ScopedVariable home("HOME", InTemp(folderCase.home, temp));

    const std::string folder = kind.call(true);
    EXPECT_EQ(folder, Expected(folderCase.expected, kind, temp));
    if (!folder.empty()) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // A newly made folder is open to its owner only. Missing parents made on the way are not
        // checked.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

// An empty or relative base counts as unset and HOME is used. A base that is absolute but unusable
// gives no folder at all, even though HOME would have offered one.
const FolderCase folderCases[] = {
    {"BaseWithMissingParents", "@/a/b", "@", "@/a/b/veltrane/"},
    {"BaseWithTrailingSlash", "@/a/", "@", "@/a/veltrane/"},
    {"HomeWhenBaseIsUnset", std::nullopt, "@", "@/%/veltrane/"},
    {"HomeWhenBaseIsEmpty", "", "@", "@/%/veltrane/"},
    {"HomeWhenBaseIsRelative", "relative/data", "@", "@/%/veltrane/"},
    {"NothingWithoutEitherVariable", std::nullopt, std::nullopt, ""},
    {"NothingWhenAFileIsInTheWay", "@/file", "@", ""},
};

// Runs each of the seven cases for both kinds, 14 tests in all, with names such as
// DataHomeWhenBaseIsUnset.
INSTANTIATE_TEST_SUITE_P(Environments, FolderFromEnvironment,
                         testing::Combine(testing::ValuesIn(folderKinds),
                                          testing::ValuesIn(folderCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

class ExistingFolder : public testing::TestWithParam<FolderKind> {};

TEST_P(ExistingFolder, IsTakenAsItIs) {
    TempFolder temp;
    testing_support::MakeFolder(temp / "veltrane");
    // Set explicitly, so the mode does not depend on the umask. It differs from the 0700 of a new
    // folder, so a call that tightened an existing folder would be noticed.
    ASSERT_EQ(::chmod((temp / "veltrane").c_str(), 0755), 0);
    ScopedVariable base(GetParam().variable, temp.Path());
    EXPECT_EQ(GetParam().call(true), temp / "veltrane/");
    struct stat st {};
    ASSERT_EQ(::stat((temp / "veltrane").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExistingFolder, testing::ValuesIn(folderKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Folders, NotMadeWhenCreateIsFalse) {
    TempFolder temp;
    ScopedVariable dataHome("XDG_DATA_HOME", temp / "data");
    ScopedVariable configHome("XDG_CONFIG_HOME", temp / "config");
    // The path is given although nothing exists there yet.
    EXPECT_EQ(sys::DataFolder(false), temp / "data/veltrane/");
    EXPECT_EQ(sys::ConfigFolder(false), temp / "config/veltrane/");
    struct stat st {};
    // The base folder must not appear either, not just the program's folder inside it.
    EXPECT_NE(::stat((temp / "data").c_str(), &st), 0);
    EXPECT_NE(::stat((temp / "config").c_str(), &st), 0);
}

#endif

}  // namespace
