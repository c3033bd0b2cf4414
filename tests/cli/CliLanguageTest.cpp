// The tool speaks the user's language: its help, its error lines, its rows and its counts in
// English or in Japanese as the locale, LANGUAGE or --lang says; --json's keys stay English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CliProcess.h"
#include "tests/support/ScopedCatalogue.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::CliResult;
using testing_support::HasJapanese;
using testing_support::TempFolder;
using testing_support::WriteFile;

// With TZ=UTC0 in force, a file of this time is renamed to 20040123-090000, the name the row check
// looks for.
constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC

enum class Language { English, Japanese };

// One way of asking for a language. The environment entries go after blank ones and so replace
// them, and the option words go at the head of the command line.
struct Case {
    std::vector<std::string> environment;
    std::vector<std::string> option;  // --lang, or nothing
    Language expected;
};

class CliLanguageTest : public ::testing::TestWithParam<Case> {
protected:
    CliResult Run(std::vector<std::string> arguments) {
        // The option is put before the test's own arguments, hence before the sources: --lang en
        // makes the first command --lang en --help.
        arguments.insert(arguments.begin(), GetParam().option.begin(), GetParam().option.end());
        // Nothing of the test runner's own locale counts but what the case sets.
        std::vector<std::string> environment = {"TZ=UTC0",      "XDG_DATA_HOME=" + home / "data",
                                                "LANGUAGE=",    "LC_ALL=",
                                                "LC_MESSAGES=", "LANG="};
        // The order matters: the child applies its settings one after another, so a case's
        // LANG=de_DE.UTF-8 replaces the blank LANG= above, which itself replaced the Japanese
        // default of CliProcess.
        environment.insert(environment.end(), GetParam().environment.begin(),
                           GetParam().environment.end());
        return testing_support::RunCli(arguments, environment);
    }

    // The data folder lies under home, apart from photos, so that the tool's own table and
    // journals do not turn up among the files it is asked to rename.
    TempFolder home;
    TempFolder photos;
};

// Three runs cover four kinds of text: the help, a usage error, a row for a source left out, and
// the closing count. The flag english picks which wording each must show.
TEST_P(CliLanguageTest, HelpErrorsRowsAndCountsAreInTheChosenLanguage) {
    const bool english = GetParam().expected == Language::English;
    const CliResult help = Run({"--help"});
    const CliResult mistake = Run({"--bogus", photos.Path()});
    WriteFile(photos / "IMG_1.JPG", "a", kNine);
    // This file is not created. Its row says ERROR, yet the count stays at one success and no
    // failure, because a source that is left out is no failed rename.
    const std::string missing = photos / "gone.jpg";
    const CliResult run = Run({"--run", "--in-place", photos.Path(), missing});

    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(mistake.exitCode, 2);
    if (english) {
        // Position 0 means that nothing, not even a blank line, comes before the usage line.
        EXPECT_EQ(help.out.find("Usage: veltrane-cli [OPTIONS] SOURCE..."), 0u) << help.out;
        EXPECT_NE(mistake.err.find("veltrane-cli: unknown option --bogus\n"), std::string::npos)
            << mistake.err;
        EXPECT_NE(run.out.find(missing + "\tERROR the file does not exist or cannot be read."),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("\nDone. Succeeded: 1  Failed: 0\n"), std::string::npos) << run.out;
        // Both streams must be free of Japanese. The other branch has no opposite check, since
        // option names and marks such as ERROR and renamed stay in English there too.
        for (const CliResult* result : {&help, &mistake, &run}) {
            EXPECT_FALSE(HasJapanese(result->out + result->err)) << result->out << result->err;
        }
    } else {
        EXPECT_EQ(help.out.find("使い方: veltrane-cli [OPTIONS] SOURCE..."), 0u) << help.out;
        EXPECT_NE(mistake.err.find("veltrane-cli: 知らないオプションです: --bogus\n"),
                  std::string::npos)
            << mistake.err;
        EXPECT_NE(run.out.find(missing + "\tERROR ファイルが存在しないか読むことができません。"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("\n終わりました。成功 1個 失敗0個\n"), std::string::npos) << run.out;
    }
    // The row's marks are the specified ones in both.
    EXPECT_NE(run.out.find("\trenamed\t20040123-090000.JPG"), std::string::npos) << run.out;
}

// The keys are the format's, whatever the language; the texts follow it.
TEST_P(CliLanguageTest, JsonKeysStayEnglish) {
    WriteFile(photos / "IMG_1.JPG", "a", kNine);
    const CliResult run = Run({"--run", "--in-place", "--json", photos.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string summary = GetParam().expected == Language::English
                                    ? "Done. Succeeded: 1  Failed: 0"
                                    : "終わりました。成功 1個 失敗0個";
    EXPECT_NE(run.out.find("{\"entryId\":"), std::string::npos) << run.out;
    // The whole object is matched as one text, so the order of the keys and their values are fixed
    // as well; the summary alone changes with the language.
    EXPECT_NE(run.out.find("{\"successes\":1,\"failures\":0,\"leftOut\":0,\"aborted\":false,"
                           "\"notDone\":0,\"summary\":\"" +
                           summary + "\"}"),
              std::string::npos)
        << run.out;
}

// Each case is named after its index, so the one with --lang en is Case7; a case inserted in the
// middle renames those behind it.
INSTANTIATE_TEST_SUITE_P(
    Locales, CliLanguageTest,
    testing::Values(Case{{"LANG=en_US.UTF-8"}, {}, Language::English},
                    Case{{"LANG=ja_JP.UTF-8"}, {}, Language::Japanese},
                    // A language the program has no catalogue for speaks English.
                    Case{{"LANG=de_DE.UTF-8"}, {}, Language::English},
                    Case{{"LANG=C"}, {}, Language::English},
                    // LC_ALL, LC_MESSAGES and LANGUAGE come before LANG; --lang before them all.
                    Case{{"LANG=en_US.UTF-8", "LC_ALL=ja_JP.UTF-8"}, {}, Language::Japanese},
                    Case{{"LANG=ja_JP.UTF-8", "LC_MESSAGES=en_US.UTF-8"}, {}, Language::English},
                    Case{{"LANG=en_US.UTF-8", "LANGUAGE=fr:ja"}, {}, Language::Japanese},
                    Case{{"LANG=ja_JP.UTF-8"}, {"--lang", "en"}, Language::English},
                    Case{{"LANG=en_US.UTF-8"}, {"--lang=ja"}, Language::Japanese}),
    [](const testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
