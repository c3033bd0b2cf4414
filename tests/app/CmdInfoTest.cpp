/*
 * Checks how command-line arguments become parameters, absolute source paths and a language
 * choice. The parameter cases run under a path syntax set for each test, so both syntaxes are
 * tried on either system; the source paths follow the system the test is built for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/CmdInfo.h"
#include "sys/PathSyntax.h"
#include "tests/support/ScopedPlatform.h"

namespace {

// One row of the table below: arguments go in, parameters must come out. The name also becomes the
// test's name, so it must be unique and made of letters and digits.
struct CommandLineCase {
    const char* name;
    sys::PathSyntax syntax;
    std::vector<std::string> arguments;
    std::vector<std::string> parameters;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const CommandLineCase& value, std::ostream* out) {
    *out << value.name;
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, CollectsEveryParameterInOrder) {
    const CommandLineCase& line = GetParam();
    // Stands before the parse, since the syntax decides whether a leading "/" is dropped.
    const testing_support::ScopedPlatform platform(sys::CodePage::Utf8, line.syntax);
    CCmdInfo info;
    ParseCommandLine(line.arguments, info);
    EXPECT_EQ(info.parameters, line.parameters);
}

INSTANTIATE_TEST_SUITE_P(
    CCmdInfo, CommandLine,
    testing::Values(CommandLineCase{"None", sys::PathSyntax::Posix, {}, {}},
                    CommandLineCase{"WindowsDropsOneDashOrSlash",
                                    sys::PathSyntax::Windows,
                                    {"a.jpg", "/x", "C:\\My Photos\\b.jpg", "--y"},
                                    {"a.jpg", "x", "C:\\My Photos\\b.jpg", "-y"}},
                    // A leading "/" begins an absolute path here and must stay.
                    CommandLineCase{"PosixKeepsAbsolutePaths",
                                    sys::PathSyntax::Posix,
                                    {"/home/u/trip", "-rel", "with space/a.JPG"},
                                    {"/home/u/trip", "rel", "with space/a.JPG"}},
                    CommandLineCase{"DuplicatesInOtherCaseStay",
                                    sys::PathSyntax::Posix,
                                    {"/p/A.jpg", "/p/a.jpg", "-"},
                                    {"/p/A.jpg", "/p/a.jpg", ""}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(CommandLine, SourcesAreMadeAbsoluteAndWrittenOneWay) {
    const std::string workingFolder = std::filesystem::current_path().string();
#ifdef _WIN32
    // "/x" loses its slash first and is then taken as relative, so it lands in the working folder.
    // "-" becomes empty and stays so, not turned into the working folder itself.
    EXPECT_EQ(SourcesFromCommandLine({"trip\\", "C:\\p\\.\\a.jpg", "/x", "-"}),
              (std::vector<std::string>{workingFolder + "\\trip", "C:\\p\\a.jpg",
                                        workingFolder + "\\x", ""}));
#else
    EXPECT_EQ(SourcesFromCommandLine({"trip/", "/p/./a.jpg", "-"}),
              (std::vector<std::string>{workingFolder + "/trip", "/p/a.jpg", ""}));
#endif
}

// Only the first arguments name the language; anything after them is a path, "--lang" too.
TEST(CommandLine, TheLanguageIsTakenFromTheFrontOnly) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> language;
        std::vector<std::string> rest;
    };
    // Both spellings are taken out along with their value. A "--lang" with no value after it, and
    // "--language", which merely starts alike, stay in the list as ordinary arguments.
    const Case cases[] = {
        {{"--lang", "en", "a.jpg"}, "en", {"a.jpg"}},
        {{"--lang=ja"}, "ja", {}},
        {{"a.jpg", "--lang", "en"}, std::nullopt, {"a.jpg", "--lang", "en"}},
        {{"--lang"}, std::nullopt, {"--lang"}},
        {{"--language", "en"}, std::nullopt, {"--language", "en"}},
        {{}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // A copy, because TakeLanguageOption removes what it takes from the vector it is given and
        // the cases are const.
        std::vector<std::string> arguments = c.arguments;
        EXPECT_EQ(TakeLanguageOption(arguments), c.language);
        EXPECT_EQ(arguments, c.rest);
    }
}

}  // namespace
