#include "sys/TableFolder.h"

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

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

#ifdef _WIN32
// On Windows the table lies beside the program.
TEST(TableFolder, IsTheProgramsOwnFolder) {
    char program[MAX_PATH + 1] = {};
    ASSERT_GT(::GetModuleFileNameA(nullptr, program, sizeof program), 0u);
    const std::string folder = sys::TableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(std::string(program).rfind(folder, 0), 0u) << program;
    EXPECT_EQ(std::string(program).find('\\', folder.size()), std::string::npos) << program;
}
#else

using testing_support::ScopedVariable;

struct FolderCase {
    const char* name;
    std::optional<std::string> dataHome;  // "@" stands for the temporary folder
    std::optional<std::string> home;
    std::string expected;  // "" when no folder can be had
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class TableFolderFromEnvironment : public testing::TestWithParam<FolderCase> {};

std::optional<std::string> InTemp(const std::optional<std::string>& value, const TempFolder& temp) {
    if (!value || value->empty() || (*value)[0] != '@') {
        return value;
    }
    return temp.Path() + value->substr(1);
}

TEST_P(TableFolderFromEnvironment, IsFoundAndMade) {
    TempFolder temp;
    testing_support::WriteFile(temp / "file", "");
    ScopedVariable dataHome("XDG_DATA_HOME", InTemp(GetParam().dataHome, temp));
    ScopedVariable home("HOME", InTemp(GetParam().home, temp));

    const std::string folder = sys::TableFolder();
    const std::string expected =
        GetParam().expected.empty() ? "" : *InTemp(GetParam().expected, temp);
    EXPECT_EQ(folder, expected);
    if (!folder.empty()) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

const FolderCase folderCases[] = {
    {"DataHomeWithMissingParents", "@/a/b", "@", "@/a/b/veltrane/"},
    {"DataHomeWithTrailingSlash", "@/a/", "@", "@/a/veltrane/"},
    {"HomeWhenDataHomeIsUnset", std::nullopt, "@", "@/.local/share/veltrane/"},
    {"HomeWhenDataHomeIsEmpty", "", "@", "@/.local/share/veltrane/"},
    {"HomeWhenDataHomeIsRelative", "relative/data", "@", "@/.local/share/veltrane/"},
    {"NothingWithoutEitherVariable", std::nullopt, std::nullopt, ""},
    {"NothingWhenAFileIsInTheWay", "@/file", "@", ""},
};

INSTANTIATE_TEST_SUITE_P(Environments, TableFolderFromEnvironment, testing::ValuesIn(folderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableFolder, AnExistingFolderIsTakenAsItIs) {
    TempFolder temp;
    testing_support::MakeFolder(temp / "veltrane");
    ASSERT_EQ(::chmod((temp / "veltrane").c_str(), 0755), 0);
    ScopedVariable dataHome("XDG_DATA_HOME", temp.Path());
    EXPECT_EQ(sys::TableFolder(), temp / "veltrane/");
    struct stat st {};
    ASSERT_EQ(::stat((temp / "veltrane").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

#endif

}  // namespace
