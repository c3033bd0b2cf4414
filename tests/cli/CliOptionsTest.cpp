/*
 * Checks the command line's parsing and the help text by calling the functions directly, without
 * starting the tool. ParseOptions hands back the options together with an error text that is empty
 * on success, so a test reads one or the other. LanguageOption looks for --lang alone, and
 * UsageText is compared with what the build reports about its folder and its capture times.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/CliOptions.h"
#include "plan/FileTime.h"
#include "sys/Folders.h"

namespace {

TEST(CliOptions, TimeSourceIsModifiedByDefaultAndCaptureOnlyWhereTheBuildReadsIt) {
    EXPECT_EQ(ParseOptions({"photos"}).options.plan.timeSource, TimeSource::Modified);
    EXPECT_EQ(ParseOptions({"--time-source=modified", "photos"}).options.plan.timeSource,
              TimeSource::Modified);

    // The value stands as a separate word here and after an equals sign elsewhere; both spellings
    // must be understood. CaptureTimeAvailable then decides whether a value or an error is
    // expected.
    const ParsedOptions capture = ParseOptions({"--time-source", "capture", "photos"});
    if (CaptureTimeAvailable()) {
        EXPECT_EQ(capture.error, "");
        EXPECT_EQ(capture.options.plan.timeSource, TimeSource::Capture);
    } else {
        EXPECT_EQ(capture.error,
                  "--time-source capture is not available in this build (it reads no photo "
                  "metadata)");
    }
    // An unknown word gets the same error in either build, so this stands outside the branch.
    EXPECT_EQ(ParseOptions({"--time-source=taken", "photos"}).error,
              "--time-source takes modified or capture, not taken");
}

TEST(CliOptions, VideoTimeIsUtcByDefaultAndLocalOnRequest) {
    EXPECT_EQ(ParseOptions({"photos"}).options.plan.videoTime, VideoTime::Utc);
    EXPECT_EQ(ParseOptions({"--video-time=local", "photos"}).options.plan.videoTime,
              VideoTime::Local);
    EXPECT_EQ(ParseOptions({"--video-time", "utc", "photos"}).options.plan.videoTime,
              VideoTime::Utc);
    EXPECT_EQ(ParseOptions({"--video-time=jst", "photos"}).error,
              "--video-time takes utc or local, not jst");
    // With the option last there is no word left to serve as its value.
    EXPECT_EQ(ParseOptions({"photos", "--video-time"}).error, "--video-time needs a value");
}

// Each build's help says where that build keeps its table and journals, and whether it can read
// capture times.
TEST(CliOptions, TheHelpNamesThisBuildsDataFolderAndTimeSources) {
    const std::string help = UsageText();
    const std::string folder = sys::DataFolder(false);
    // An empty folder would reduce the search below to a blank line between line breaks, which
    // proves nothing about the folder.
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(help.find("The data folder is "), std::string::npos) << help;
    EXPECT_NE(help.find("\n  " + folder + "\n"), std::string::npos) << help;
#ifdef _WIN32
    EXPECT_EQ(help.find("XDG_DATA_HOME"), std::string::npos) << help;
    EXPECT_NE(help.find("the program's own folder"), std::string::npos) << help;
#else
    EXPECT_NE(help.find("$XDG_DATA_HOME/veltrane/"), std::string::npos) << help;
#endif
    const bool saysUnavailable =
        help.find("capture is not available in this build") != std::string::npos;
    // The comparison works both ways: the remark must be there when capture times cannot be read
    // and absent when they can.
    EXPECT_EQ(saysUnavailable, !CaptureTimeAvailable()) << help;
}

// The language is found before the rest is parsed, and is no source.
TEST(CliOptions, TheLanguageIsAnOptionWithAValue) {
    EXPECT_EQ(LanguageOption({"--lang", "en", "photos"}), "en");
    EXPECT_EQ(LanguageOption({"photos", "--lang=ja"}), "ja");
    EXPECT_EQ(LanguageOption({"photos"}), std::nullopt);
    EXPECT_EQ(LanguageOption({"--", "--lang", "en"}), std::nullopt) << "after --: sources";
    // ParseOptions must step over --lang and its value alike; if it skipped the option alone, en
    // would become a source beside photos.
    const ParsedOptions parsed = ParseOptions({"--lang", "en", "photos"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.sources, std::vector<std::string>{"photos"});
    EXPECT_EQ(ParseOptions({"photos", "--lang"}).error, "--lang needs a value");
}

}  // namespace
