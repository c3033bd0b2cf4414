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

}  // namespace
