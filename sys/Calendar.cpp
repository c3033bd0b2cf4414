/*
 * Converts between calendar fields and a count of seconds by splitting the count into whole days
 * and a time of day. std::chrono does the date part in both directions, and no time zone enters.
 * WallClockSeconds does not check its fields; IsValidCalendarTime is the separate test for that.
 */
#include "sys/Calendar.h"

#include <chrono>

namespace sys {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::chrono::year_month_day DateOf(const CalendarTime& time) {
    return std::chrono::year_month_day(std::chrono::year(time.year),
                                       std::chrono::month(static_cast<unsigned>(time.month)),
                                       std::chrono::day(static_cast<unsigned>(time.day)));
}

// Floor division, so that the seconds before 1970 fall on the day before.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    // Division truncates toward zero, so -1 / 86400 gives 0 with remainder -1; stepping down makes
    // it day -1, with 86399 seconds left, or 23:59:59.
    return value % divisor < 0 ? quotient - 1 : quotient;
}

}  // namespace

std::int64_t WallClockSeconds(const CalendarTime& time) {
    const std::int64_t days = std::chrono::sys_days(DateOf(time)).time_since_epoch().count();
    return days * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second;
}

CalendarTime WallClockCalendar(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const std::int64_t ofDay = seconds - days * kSecondsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
    return CalendarTime{static_cast<int>(date.year()),
                        static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())),
                        static_cast<int>(ofDay / 3600),
                        static_cast<int>(ofDay / 60 % 60),
                        static_cast<int>(ofDay % 60)};
}

bool IsValidCalendarTime(const CalendarTime& time) {
    // ok() knows leap years: 29 February passes for 2024 and fails for 2023.
    return DateOf(time).ok() && time.hour >= 0 && time.hour <= 23 && time.minute >= 0 &&
           time.minute <= 59 && time.second >= 0 && time.second <= 59;
}

}  // namespace sys
