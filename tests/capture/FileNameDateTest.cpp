#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "capture/FileNameDate.h"
#include "sys/Calendar.h"

namespace {

using capture::NamedTime;
using capture::TimeInFileName;

std::int64_t Wall(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return sys::WallClockSeconds({year, month, day, hour, minute, second});
}

struct NameCase {
    std::string name;
    std::optional<NamedTime> expected;
};

TEST(FileNameDate, EachKnownPatternAndWhatIsNotOne) {
    const std::vector<NameCase> cases = {
        // WhatsApp: a day alone, and only with its message number after it.
        {"IMG-20240518-WA0001.jpg", NamedTime{Wall(2024, 5, 18), false, true}},
        {"VID-20240518-WA0003.mp4", NamedTime{Wall(2024, 5, 18), false, true}},
        {"img-20240518-wa0001.JPG", NamedTime{Wall(2024, 5, 18), false, true}},
        {"IMG-20240518-WA.jpg", std::nullopt},
        // Pixel: UTC, milliseconds and what the camera adds after them.
        {"PXL_20240518_101112345.jpg", NamedTime{Wall(2024, 5, 18, 10, 11, 12), true, false}},
        {"PXL_20240518_101112345.MP.jpg", NamedTime{Wall(2024, 5, 18, 10, 11, 12), true, false}},
        // Android.
        {"IMG_20240518_101112.jpg", NamedTime{Wall(2024, 5, 18, 10, 11, 12)}},
        {"IMG_20240518_101112_1.jpg", NamedTime{Wall(2024, 5, 18, 10, 11, 12)}},
        {"VID_20240518_101112.mp4", NamedTime{Wall(2024, 5, 18, 10, 11, 12)}},
        {"IMG_20240518_1011123.jpg", std::nullopt},  // seven digits: no time of this shape
        // Screenshots: Android's and macOS's, in 24 and 12 hours.
        {"Screenshot_20240518-101112.png", NamedTime{Wall(2024, 5, 18, 10, 11, 12)}},
        {"Screenshot_20240518-101112_Chrome.png", NamedTime{Wall(2024, 5, 18, 10, 11, 12)}},
        {"Screenshot 2024-05-18 at 10.11.12.png", NamedTime{Wall(2024, 5, 18, 10, 11, 12)}},
        {"Screenshot 2024-05-18 at 10.11.12 PM.png", NamedTime{Wall(2024, 5, 18, 22, 11, 12)}},
        {"Screenshot 2024-05-18 at 12.11.12\xE2\x80\xAF"
         "AM.png",
         NamedTime{Wall(2024, 5, 18, 0, 11, 12)}},
        // Signal.
        {"signal-2024-05-18-101112.jpg", NamedTime{Wall(2024, 5, 18, 10, 11, 12)}},
        {"signal-2024-05-18-101112_002.jpg", NamedTime{Wall(2024, 5, 18, 10, 11, 12)}},
        // Dates and times that do not exist are no dates.
        {"IMG_20241345_101112.jpg", std::nullopt},
        {"IMG-20230229-WA0001.jpg", std::nullopt},
        {"IMG-20240229-WA0001.jpg", NamedTime{Wall(2024, 2, 29), false, true}},
        {"IMG_20240518_251112.jpg", std::nullopt},
        {"IMG_20240518_106012.jpg", std::nullopt},
        {"IMG_00000000_000000.jpg", std::nullopt},
        {"Screenshot 2024-05-18 at 13.11.12 PM.png", std::nullopt},  // 13 is no 12-hour hour
        // Names of no known pattern: a camera's, ours, shorter than a pattern, empty.
        {"IMG_1234.JPG", std::nullopt},
        {"20240518-101112.JPG", std::nullopt},
        {"IMG_2024", std::nullopt},
        {"", std::nullopt},
        {"IMGX20240518_101112.jpg", std::nullopt},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(TimeInFileName(c.name), c.expected) << c.name;
    }
}

}  // namespace
