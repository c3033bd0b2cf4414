#include <ctime>

#include "capture/CaptureTime.h"

namespace capture {

namespace {

// Reads the digits at text[start, start + length); nothing when one of them is not a digit.
std::optional<int> Digits(const std::string& text, std::size_t start, std::size_t length) {
    int value = 0;
    for (std::size_t i = start; i < start + length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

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
    // Cameras without a set clock write zeros; a stamp cannot come before 1970.
    if (!InRange(*year, 1970, 9999) || !InRange(*month, 1, 12) || !InRange(*day, 1, 31) ||
        !InRange(*hour, 0, 23) || !InRange(*minute, 0, 59) || !InRange(*second, 0, 59)) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = *year - 1900;
    local.tm_mon = *month - 1;
    local.tm_mday = *day;
    local.tm_hour = *hour;
    local.tm_min = *minute;
    local.tm_sec = *second;
    local.tm_isdst = -1;  // the zone's rules say whether summer time applied
    const std::time_t time = std::mktime(&local);
    if (time == static_cast<std::time_t>(-1) || local.tm_mday != *day) {
        return std::nullopt;  // out of range, or a day the month does not have
    }
    return static_cast<std::int64_t>(time);
}

}  // namespace capture
