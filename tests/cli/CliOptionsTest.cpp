#include <gtest/gtest.h>

#include <string>

#include "cli/CliOptions.h"
#include "plan/FileTime.h"

namespace {

TEST(CliOptions, TimeSourceIsModifiedByDefaultAndCaptureOnlyWhereTheBuildReadsIt) {
    EXPECT_EQ(ParseOptions({"photos"}).options.timeSource, TimeSource::Modified);
    EXPECT_EQ(ParseOptions({"--time-source=modified", "photos"}).options.timeSource,
              TimeSource::Modified);

    const ParsedOptions capture = ParseOptions({"--time-source", "capture", "photos"});
    if (CaptureTimeAvailable()) {
        EXPECT_EQ(capture.error, "");
        EXPECT_EQ(capture.options.timeSource, TimeSource::Capture);
    } else {
        EXPECT_EQ(capture.error,
                  "--time-source capture is not available in this build (it reads no photo "
                  "metadata)");
    }
    EXPECT_EQ(ParseOptions({"--time-source=taken", "photos"}).error,
              "--time-source takes modified or capture, not taken");
}

TEST(CliOptions, VideoTimeIsUtcByDefaultAndLocalOnRequest) {
    EXPECT_EQ(ParseOptions({"photos"}).options.videoTime, VideoTime::Utc);
    EXPECT_EQ(ParseOptions({"--video-time=local", "photos"}).options.videoTime, VideoTime::Local);
    EXPECT_EQ(ParseOptions({"--video-time", "utc", "photos"}).options.videoTime, VideoTime::Utc);
    EXPECT_EQ(ParseOptions({"--video-time=jst", "photos"}).error,
              "--video-time takes utc or local, not jst");
    EXPECT_EQ(ParseOptions({"photos", "--video-time"}).error, "--video-time needs a value");
}

}  // namespace
