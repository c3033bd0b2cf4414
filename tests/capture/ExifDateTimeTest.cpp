#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "capture/CaptureTime.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TimeZone;

constexpr std::int64_t kTaken = 1074853414;  // 2004-01-23 10:23:34 UTC

struct DateTimeCase {
    const char* text;
    std::optional<std::int64_t> expected;
};

TEST(ExifDateTime, ReadsTheWallClockTimeAndRejectsWhatIsNoTime) {
    const TimeZone utc("UTC0");
    const DateTimeCase cases[] = {
        {"2004:01:23 10:23:34", kTaken},
        {"2004-01-23T10:23:34+09:00", kTaken},  // a zone after the time is not applied
        {"2004:01:23 10:23:34.250", kTaken},
        {"2004:02:29 00:00:00", 1078012800},    // a leap day
        {"0000:00:00 00:00:00", std::nullopt},  // a camera without a set clock
        {"    :  :     :  :  ", std::nullopt},
        {"2003:02:29 10:00:00", std::nullopt},
        {"2004:13:01 10:00:00", std::nullopt},
        {"2004:01:23 24:00:00", std::nullopt},
        {"1969:12:31 23:59:59", std::nullopt},
        {"2004:01:23 10:23", std::nullopt},
        {"", std::nullopt},
    };
    for (const DateTimeCase& test : cases) {
        EXPECT_EQ(capture::ParseExifDateTime(test.text), test.expected) << test.text;
    }
}

TEST(ExifDateTime, TheStatedTimeIsLocalTime) {
    const TimeZone tokyo("JST-9");
    EXPECT_EQ(capture::ParseExifDateTime("2004:01:23 10:23:34"), kTaken - 9 * 3600);
}

}  // namespace
