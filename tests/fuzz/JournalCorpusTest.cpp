// Replays the journal fuzz target's corpus through the reader, so that every test run (the
// sanitizer builds among them) reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/JournalCheck.h"

namespace {

TEST(JournalCorpus, EveryFileReadsSoundly) {
    const std::filesystem::path corpus = VELTRANE_JOURNAL_CORPUS;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_TRUE(fuzzing::JournalReadsSoundly(text)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0) << "no corpus at " << corpus;
}

}  // namespace
