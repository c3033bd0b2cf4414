/*
 * Tests how a photo's offset from UTC is found, in minutes: read from an offset's text, or worked
 * out from a local wall clock and the GPS date and time strings beside it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "capture/PhotoZone.h"
#include "sys/Calendar.h"

namespace {

TEST(PhotoZone, OffsetsAsExifWritesThemAndNothingElse) {
    // Here {} means no offset, which is not the 0 that +00:00 gives. +05:30 is 5 * 60 + 30 = 330;
    // -14:00 still counts, +14:01 does not.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"+09:00", 540}, {"-05:00", -300}, {"+05:30", 330}, {"+00:00", 0}, {"-14:00", -840},
        {"+14:01", {}},  {"+09:60", {}},   {"09:00", {}},   {"+9:00", {}}, {"+09:00 ", {}},
        {"", {}},        {"   :  ", {}},   {"+0a:00", {}},
    };
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(capture::ParseExifOffset(text), minutes) << text;
    }
}

TEST(PhotoZone, TheGpsTimeBesideTheLocalOneGivesTheOffsetToAQuarterHour) {
    const std::int64_t tokyo = sys::WallClockSeconds({2024, 5, 18, 14, 0, 0});
    struct Case {
        std::string date;
        std::string time;
        std::optional<int> minutes;
    };
    // The offset is local less GPS time: 14:00:00 less 04:59:58 is 9:00:02, rounded to 540. The
    // date counts too: 03:00 on the 19th is 13 hours ahead, so -780.
    const std::vector<Case> cases = {
        {"2024:05:18", "5/1 0/1 0/1", 540},
        {"2024:05:18", "4/1 59/1 58/1", 540},  // a GPS fix two seconds off
        {"2024:05:18", "8/1 15/1 0/1", 345},   // Nepal
        {"2024:05:19", "3/1 0/1 0/1", -780},
        {"2024:05:17", "5/1 0/1 0/1", {}},   // 33 hours apart
        {"2024:05:18", "5/1 0/1", {}},       // a field missing
        {"2024:05:18", "5/0 0/1 0/1", {}},   // no number
        {"2024:05:18", "25/1 0/1 0/1", {}},  // no hour
        {"0000:00:00", "5/1 0/1 0/1", {}},   // unset
        {"2024:05:18", "x 0/1 0/1", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(capture::OffsetFromGps(tokyo, c.date, c.time), c.minutes)
            << c.date << " " << c.time;
    }
}

}  // namespace
