#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plan/DateName.h"
#include "plan/MadeAhead.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TimeZone;

// Stamps (what the planning takes ahead) of times a second apart, some that no stamp can show
// (before 1970, a year of five digits) and some of a wall clock, taken one by one, every third or
// only the last: each stamp taken is the one FormatStamp gives its time, from one block of values,
// from several, and from the last block cut short.
TEST(MadeAhead, GiveEachTimeTakenItsStamp) {
    TimeZone zone("UTC");
    struct Case {
        std::size_t count;
        std::size_t step;  // between the indexes taken, from the first
        std::size_t first;
    };
    const Case cases[] = {
        {1, 1, 0},    {5, 1, 0},       {1024, 1, 0},    {1025, 1, 0},    {5000, 1, 0},
        {5000, 3, 0}, {5000, 1, 4999}, {3000, 1025, 7}, {2048, 2047, 0},
    };
    for (const Case& c : cases) {
        std::vector<FileTime> times;
        for (std::size_t i = 0; i < c.count; ++i) {
            FileTime time(1074853414 + static_cast<std::int64_t>(i));
            if (i % 97 == 5) {
                time.time = -1;
            } else if (i % 101 == 7) {
                time.time = 400000000000;  // in the year 14645
            }
            time.wallClock = i % 2 == 0;
            times.push_back(time);
        }
        MadeAhead<std::optional<std::string>> stamps(
            times.size(), [&times](std::size_t i) { return FormatStamp(times[i]); });
        for (std::size_t i = c.first; i < c.count; i += c.step) {
            EXPECT_EQ(stamps.Take(i), FormatStamp(times[i]))
                << "index " << i << " of " << c.count << ", every " << c.step;
        }
    }
}

// A plan left before its last file lets the maker go.
TEST(MadeAhead, EndsWhateverWasTaken) {
    for (const std::size_t taken : {0, 1, 20000}) {
        MadeAhead<std::optional<std::string>> stamps(100000, [](std::size_t i) {
            return FormatStamp(FileTime(static_cast<std::int64_t>(i)));
        });
        if (taken > 0) {
            EXPECT_EQ(stamps.Take(taken - 1),
                      FormatStamp(FileTime(static_cast<std::int64_t>(taken - 1))));
        }
    }
}

}  // namespace
