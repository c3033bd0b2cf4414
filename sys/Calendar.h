#pragma once

#include <cstdint>

namespace sys {

struct CalendarTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A wall-clock time counted as seconds since 1970-01-01 00:00:00 of the same clock, with no zone:
// the proleptic Gregorian calendar, every day 86,400 seconds. Such counts order and subtract like
// the times they state, and turn back into the same fields wherever the program runs.
std::int64_t WallClockSeconds(const CalendarTime& time);

// The fields of a wall-clock count, as WallClockSeconds makes them. No failure.
CalendarTime WallClockCalendar(std::int64_t seconds);

// Whether time names a real date (the month has that day) and time of day. No failure.
bool IsValidCalendarTime(const CalendarTime& time);

}  // namespace sys
