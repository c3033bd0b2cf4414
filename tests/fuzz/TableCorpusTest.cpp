// Replays the table reader's fuzzing corpus, so that every test run (the sanitizers' among
// them) reads what the fuzzer once found worth keeping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/TableCheck.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(TableCorpus, EveryInputReadsAsItsLines) {
    const std::filesystem::path corpus = VELTRANE_TABLE_CORPUS;
    const testing_support::TempFolder folder;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        EXPECT_EQ(fuzz_checks::CheckTable(text, folder / "t.csv"), "") << entry.path();
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus is missing: " << corpus;
}

}  // namespace
