// The translators' files, checked as gettext's tools check them: each compiles with its format
// arguments matching its keys', and the English one translates every text the sources mark,
// into English.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ScopedCatalogue.h"

namespace {

std::vector<std::string> PoFiles() {
    std::vector<std::string> files;
    const std::string list = VELTRANE_PO_FILES;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find('|', start), list.size());
        files.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return files;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// The command's exit status and what it wrote, both streams together.
struct Output {
    int status = -1;
    std::string text;
};

Output RunTool(const std::string& command) {
    Output output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.text.append(buffer, read);
    }
    output.status = ::pclose(pipe);
    return output;
}

TEST(Catalogues, EachCompilesWithItsFormatArgumentsMatchingItsKeys) {
    const std::vector<std::string> files = PoFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& po : files) {
        const Output checked = RunTool(std::string(MSGFMT) + " --check -o /dev/null " + Quoted(po));
        EXPECT_EQ(checked.status, 0) << po << "\n" << checked.text;
    }
}

// msgcmp fails for a text of the sources that the English file lacks or leaves untranslated
// (or has only as a fuzzy guess).
TEST(Catalogues, TheEnglishFileTranslatesEveryTextOfTheSources) {
    const Output compared = RunTool(std::string(MSGCMP) + " " + Quoted(VELTRANE_ENGLISH_PO) + " " +
                                    Quoted(VELTRANE_TEMPLATE));
    EXPECT_EQ(compared.status, 0) << compared.text;
}

TEST(Catalogues, TheEnglishTranslationsHoldNoJapaneseCharacter) {
    // A translation is its msgstr line and the quoted lines after it (one a line feed).
    const Output lines =
        RunTool(std::string(MSGCAT) + " --no-wrap --no-location " + Quoted(VELTRANE_ENGLISH_PO));
    ASSERT_EQ(lines.status, 0) << lines.text;
    int translations = 0;
    bool inTranslation = false;
    for (std::size_t start = 0; start < lines.text.size();) {
        const std::size_t end = std::min(lines.text.find('\n', start), lines.text.size());
        const std::string line = lines.text.substr(start, end - start);
        start = end + 1;
        if (line.rfind("msgstr ", 0) == 0) {
            inTranslation = true;
            ++translations;
        } else if (line.empty() || line[0] != '"') {
            inTranslation = false;
        }
        if (inTranslation) {
            EXPECT_FALSE(testing_support::HasJapanese(line)) << line;
        }
    }
    EXPECT_GT(translations, 0);
}

}  // namespace
