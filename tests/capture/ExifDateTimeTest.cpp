#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "capture/CaptureTime.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TimeZone;

constexpr std::int64_t kTaken = 1074853414;  // 2004-01-23 10:23:34 on the stated clock

struct DateTimeCase {
    const char* text;
    std::optional<std::int64_t> expected;
};

// The stated fields alone make the count, in every zone: one that skips an hour, one east of UTC
// (where 1970-01-01 00:00 came before the epoch) and UTC.
TEST(ExifDateTime, ReadsTheStatedFieldsAndRejectsWhatIsNoTime) {
    const DateTimeCase cases[] = {
        {"2004:01:23 10:23:34", kTaken},
        {"2004-01-23T10:23:34+09:00", kTaken},  // a zone after the time is not applied
        {"2004:01:23 10:23:34.250", kTaken},
        {"2004:02:29 00:00:00", 1078012800},  // a leap day
        {"2021:03:14 02:30:00", 1615689000},  // the hour Los Angeles skips that night
        {"1970:01:01 00:00:00", 0},           // a camera clock reset
        {"1969:12:31 23:59:59", -1},
        {"1965:07:01 12:00:00", -142084800},    // an old scan
        {"0001:01:01 00:00:00", -62135596800},  // the first year a name can hold
        {"9999:12:31 23:59:59", 253402300799},  // and the last
        {"0000:00:00 00:00:00", std::nullopt},  // a camera without a set clock
        {"0000:01:01 00:00:00", std::nullopt},
        {"    :  :     :  :  ", std::nullopt},
        {"2003:02:29 10:00:00", std::nullopt},
        {"2004:13:01 10:00:00", std::nullopt},
        {"2004:01:23 24:00:00", std::nullopt},
        {"2004:01:23 10:60:00", std::nullopt},
        {"2004:01:23 10:23", std::nullopt},
        {"", std::nullopt},
    };
    for (const char* zone : {"PST8PDT,M3.2.0,M11.1.0", "JST-9", "UTC0"}) {
        const TimeZone local(zone);
        for (const DateTimeCase& test : cases) {
            EXPECT_EQ(capture::ParseExifDateTime(test.text), test.expected)
                << test.text << " in " << zone;
        }
    }
}

TEST(ExifDateTime, SubSecondDigitsAreAFractionOfTheSecond) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"5", 500000000},  {"45", 450000000},         {"045", 45000000}, {"250   ", 250000000},
        {" 7", 700000000}, {"1234567891", 123456789}, {"", 0},           {"x", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(capture::ParseSubSecond(text), expected) << text;
    }
}

}  // namespace
