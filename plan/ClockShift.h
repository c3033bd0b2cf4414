#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A correction of a wrong clock: seconds added to the time of a file before it is named, for every
// file of a plan or for the photos of one camera model.

// The longest shift: the distance from the first second of year 1 to the last of year 9999, the
// years a name can hold.
inline constexpr std::int64_t kLongestShift = 315537897599LL;

// A shift written [+|-][D:]HH:MM:SS (+0:01:30, -1:02:00:00): days, hours, minutes and seconds,
// minutes and seconds below 60, hours below 24 when days are written, the whole at most
// kLongestShift. Nothing for any other text; outOfRange, when given, is set when the text is
// written so but holds more.
std::optional<std::int64_t> ParseClockShift(std::string_view text, bool* outOfRange = nullptr);

// The shift as ParseClockShift reads it, with its sign and days only when there are some:
// "+0:01:30", "-1:02:00:00". No failure.
std::string FormatClockShift(std::int64_t seconds);

// The shifts of a plan: one for every file, and one for each camera model named, added to it.
struct ClockShifts {
    std::int64_t everyFile = 0;
    struct ModelShift {
        std::string model;  // as the photos state it (EXIF Model), without trailing blanks
        std::int64_t seconds = 0;
    };
    std::vector<ModelShift> models;

    // The seconds to add to the time of a file taken by model (empty when unknown). No failure.
    std::int64_t For(std::string_view model) const;
    bool Any() const { return everyFile != 0 || !models.empty(); }
};

// The camera models whose photos a plan met, gathered from the threads that read them.
class CameraModels {
public:
    void Add(std::string_view model);
    std::vector<std::string> Sorted() const;

private:
    mutable std::mutex lock;
    std::set<std::string, std::less<>> models;
};
