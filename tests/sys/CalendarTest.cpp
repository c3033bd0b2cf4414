/*
 * Checks the conversion between calendar fields and seconds since 1970, and the test for valid
 * fields. The conversion cases sit in one table that is run in both directions, so a row fails if
 * either function disagrees with it. No time zone is set here, as the counts are of wall-clock
 * time.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "sys/Calendar.h"

namespace {

struct CalendarCase {
    sys::CalendarTime fields;
    std::int64_t seconds;
};

bool operator==(const sys::CalendarTime& a, const sys::CalendarTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

// Both ways, across the epoch, leap days and the ends of the years a name can hold.
TEST(WallClock, CountsAndFieldsTurnIntoEachOther) {
    const CalendarCase cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{1965, 7, 1, 12, 0, 0}, -142084800},
        {{2000, 2, 29, 23, 0, 1}, 951865201},
        {{2021, 3, 14, 2, 30, 0}, 1615689000},
        {{1, 1, 1, 0, 0, 0}, -62135596800},
        {{9999, 12, 31, 23, 59, 59}, 253402300799},
    };
    for (const CalendarCase& test : cases) {
        EXPECT_EQ(sys::WallClockSeconds(test.fields), test.seconds) << test.seconds;
        EXPECT_TRUE(sys::WallClockCalendar(test.seconds) == test.fields) << test.seconds;
    }
}

TEST(WallClock, OnlyRealDatesAndTimesAreValid) {
    EXPECT_TRUE(sys::IsValidCalendarTime({2004, 2, 29, 23, 59, 59}));
    // Each entry has one field out of range: 2003 has no leap day, April has 30 days, and hours
    // and minutes stop at 23 and 59.
    for (const sys::CalendarTime& wrong :
         {sys::CalendarTime{2003, 2, 29, 0, 0, 0}, sys::CalendarTime{2004, 13, 1, 0, 0, 0},
          sys::CalendarTime{2004, 4, 31, 0, 0, 0}, sys::CalendarTime{2004, 1, 0, 0, 0, 0},
          sys::CalendarTime{2004, 1, 1, 24, 0, 0}, sys::CalendarTime{2004, 1, 1, 0, 60, 0},
          sys::CalendarTime{2004, 1, 1, 0, 0, -1}}) {
        EXPECT_FALSE(sys::IsValidCalendarTime(wrong)) << wrong.year << "-" << wrong.month;
    }
}

}  // namespace
