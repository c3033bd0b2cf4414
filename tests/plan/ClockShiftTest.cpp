/*
 * Checks the text form of a clock shift, a signed number of seconds, in both directions, and how
 * the shift of a whole run combines with that of one camera model. One table drives
 * ParseClockShift and feeds each value it accepts to FormatClockShift; the second test asks
 * ClockShifts::For directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plan/ClockShift.h"

namespace {

TEST(ClockShift, ReadsWhatItWritesAndRefusesTheRest) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> seconds;
        std::string written;  // how FormatClockShift writes it again
    };
    // Hours may pass 23 only where no day field stands before them: "48:00:00" is 172800 seconds
    // and is written as two days, while "1:24:00:00" is refused.
    const std::vector<Case> cases = {
        {"+0:01:30", 90, "+0:01:30"},
        {"0:01:30", 90, "+0:01:30"},
        {"-1:02:00:00", -(86400 + 7200), "-1:02:00:00"},
        {"+1:00:00:01", 86401, "+1:00:00:01"},
        {"48:00:00", 172800, "+2:00:00:00"},
        {"-00:00:00", 0, "+0:00:00"},
        {"+1895:00:00:00", 1895LL * 86400, "+1895:00:00:00"},
        // The longest shift: from the first second of year 1 to the last of year 9999.
        {"+3652058:23:59:59", kLongestShift, "+3652058:23:59:59"},
        {"+3652059:00:00:00", std::nullopt, ""},
        {"+99999999999999999999:00:00", std::nullopt, ""},
        {"0:60:00", std::nullopt, ""},
        {"0:00:60", std::nullopt, ""},
        {"1:24:00:00", std::nullopt, ""},
        {"01:30", std::nullopt, ""},
        {"1:1:1:1:1", std::nullopt, ""},
        {"+", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"+0:01:30x", std::nullopt, ""},
        {"+0::30", std::nullopt, ""},
        {"--0:01:30", std::nullopt, ""},
        {" 0:01:30", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Starts true, so a parse that leaves the flag untouched fails on every text that is not
        // too long.
        bool outOfRange = true;
        EXPECT_EQ(ParseClockShift(c.text, &outOfRange), c.seconds) << c.text;
        EXPECT_EQ(outOfRange, c.text.starts_with("+3652059") || c.text.starts_with("+9999999"))
            << c.text;
        if (c.seconds) {
            EXPECT_EQ(FormatClockShift(*c.seconds), c.written) << c.text;
        }
    }
}

TEST(ClockShift, AModelsShiftIsAddedToTheRunsForItsPhotosAlone) {
    ClockShifts shifts;
    shifts.everyFile = 3600;
    shifts.models = {{"Canon EOS R6", 90}, {"ILCE-7M3", -60}};
    // 3600 + 90 = 3690; a model not listed, or an empty name, gets the run's 3600 alone.
    EXPECT_EQ(shifts.For("Canon EOS R6"), 3690);
    EXPECT_EQ(shifts.For("ILCE-7M3"), 3540);
    EXPECT_EQ(shifts.For("Canon EOS R5"), 3600);
    EXPECT_EQ(shifts.For(""), 3600);
}

}  // namespace
