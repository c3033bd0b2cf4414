/*
 * Turns the date texts found in photo metadata into wall-clock seconds, reading digits at fixed
 * positions and leaving the calendar check to sys::IsValidCalendarTime. ParseMetadataDateTime
 * sends a date alone to DateAlone, and brings the rest into the 19-character form that
 * ParseExifDateTime reads. A zone in the text is passed over, never applied. The functions share
 * no state.
 */
#include "capture/CaptureTime.h"
#include "sys/Calendar.h"

namespace capture {

namespace {

// Reads the digits at text[start, start + length); nothing when one of them is not a digit.
std::optional<int> Digits(const std::string& text, std::size_t start, std::size_t length) {
    int value = 0;
    // Callers check the length of text first, as this loop does not.
    for (std::size_t i = start; i < start + length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Needs at least 10 characters, which its caller ensures; whatever stands at positions 4 and 7 is
// accepted.
std::optional<std::int64_t> DateAlone(const std::string& text) {
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    if (!year || !month || !day || *year == 0) {
        return std::nullopt;
    }
    const sys::CalendarTime midnight{*year, *month, *day, 0, 0, 0};
    if (!sys::IsValidCalendarTime(midnight)) {
        return std::nullopt;
    }
    return sys::WallClockSeconds(midnight);
}

}  // namespace

std::optional<TakenTime> ParseMetadataDateTime(const std::string& text) {
    if (text.size() == 10 || (text.size() > 10 && text[10] != 'T' && text[10] != ' ')) {
        const auto date = DateAlone(text);
        return date ? std::optional(TakenTime{*date}) : std::nullopt;
    }
    // Seconds may be left out ("2004-01-23T10:23+09:00"): they are then 0.
    std::string full = text;
    // "2004-01-23T10:23+09:00" has '+' at 16 and becomes "2004-01-23T10:23:00+09:00"; without
    // this, the seconds would be read from the zone.
    if (full.size() >= 16 && (full.size() == 16 || (!IsDigit(full[16]) && full[16] != ':'))) {
        full.insert(16, ":00");
    }
    const auto seconds = ParseExifDateTime(full);
    if (!seconds) {
        return std::nullopt;
    }
    // Position 19 is the first after the seconds; a point with nothing behind it counts as no
    // fraction.
    const bool fraction = full.size() > 20 && full[19] == '.';
    return TakenTime{*seconds, false, fraction ? ParseSubSecond(full.substr(20)) : 0};
}

std::optional<std::int64_t> ParseExifDateTime(const std::string& text) {
    if (text.size() < 19) {
        return std::nullopt;
    }
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    const sys::CalendarTime stated{*year, *month, *day, *hour, *minute, *second};
    // Cameras without a set clock write zeros, which is no date.
    if (*year == 0 || !sys::IsValidCalendarTime(stated)) {
        return std::nullopt;
    }
    return sys::WallClockSeconds(stated);
}

std::int32_t ParseSubSecond(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    std::int32_t value = 0;
    int digits = 0;
    // Nine digits are at most 999999999, which fits 32 bits.
    for (std::size_t i = start; i < text.size() && IsDigit(text[i]) && digits < 9; ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
    }
    // Scales to nanoseconds: "25" leaves two digits, so 25 is multiplied by ten seven times,
    // giving 250000000.
    for (; digits < 9; ++digits) {
        value *= 10;
    }
    return value;
}

}  // namespace capture
