#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plan/ClockShift.h"
#include "plan/PlanOptions.h"

// Where the time a file is named by comes from, when it is not the time asked for; its row says so.
enum class TimeOrigin : std::uint8_t {
    Own,       // the time asked for: the capture time, or the modification time
    Modified,  // the modification time, for want of a capture time
    FileName,  // the date the file's name states (capture/FileNameDate.h)
    Takeout,   // the time Google Takeout's JSON beside the photo states
    NearZone,  // a video's UTC time, in the zone of the photos taken near it
};

// The time a file's new name is made from, and whether it is the modification time standing in
// for a capture time the file does not have.
struct FileTime {
    FileTime(std::int64_t seconds, bool modifiedInstead = false)
        : time(seconds),
          fellBack(modifiedInstead),
          origin(modifiedInstead ? TimeOrigin::Modified : TimeOrigin::Own) {}

    // Seconds since 1970-01-01 00:00:00: of UTC, or of the local wall clock when wallClock is set
    // (sys::WallClockSeconds), the fields the name shows whatever the zone's rules.
    std::int64_t time;
    bool fellBack;
    bool wallClock = false;
    TimeOrigin origin;
    std::int32_t nanoseconds = 0;  // the fraction of the second a photo states, for a burst's order
    std::int64_t shift = 0;        // the clock shift that time holds already
    // The UTC instant of time, where the file says what it is (seconds since 1970): a photo that
    // states its zone, or a video's movie header read as UTC.
    std::optional<std::int64_t> instant;
    // The minutes the file's clock was ahead of UTC: a photo's, where it states it; a video's,
    // once the photos around it gave it theirs (PassTimes.h).
    std::optional<std::int16_t> zone;
    // The camera or phone model the file names (capture::TakenTime::model); empty when none.
    std::string model{};
};

// How the times of a plan are read.
struct TimeReading {
    TimeSource source = TimeSource::Modified;
    VideoTime videoTime = VideoTime::Utc;
    const ClockShifts* shifts = nullptr;  // added to each time; none when null
    CameraModels* models = nullptr;       // given: learns the camera models of the photos read
};

// The time of the file at path by source, given its modification time: the capture time when
// source asks for it and the file has one, else the time Google Takeout states for it (takeout,
// UTC seconds, read by the caller from the JSON beside it), else the date its file name states,
// else modified (fellBack set when a capture time was asked for); then shifted as reading says. A
// capture-time plan gives every file a wall-clock time, so that the times order one way: a photo's
// as it states it, the others' (a UTC video time, a modification time) read in the local zone. A
// time from Takeout or a file name is a wall-clock time in any plan. No failure: a file that
// cannot be read for its capture time falls back.
FileTime TimeOfFile(const std::string& path, std::int64_t modified, const TimeReading& reading,
                    std::optional<std::int64_t> takeout = std::nullopt);
FileTime TimeOfFile(const std::string& path, std::int64_t modified, TimeSource source,
                    VideoTime videoTime = VideoTime::Utc);

// TimeOfFile's time of a file whose capture time is not asked for or that has none, by its name
// alone (fileName, without its folder), unshifted: the file is not read. No failure.
FileTime TimeWithoutCapture(std::string_view fileName, std::int64_t modified, TimeSource source,
                            std::optional<std::int64_t> takeout = std::nullopt);

// Adds the shift that shifts (none when null) gives a file of model to time, and notes it there.
void ShiftTime(FileTime& time, const ClockShifts* shifts, std::string_view model = {});

// time as the local wall clock reads it (itself when it is one already, or when the zone cannot
// read it), its marks kept: so that it orders with the wall-clock times of a plan. No failure.
FileTime AsWallClock(const FileTime& time);

// Whether this build can read capture times. No failure.
bool CaptureTimeAvailable();

// Sets up what reading capture times needs, once per process; called before the threads that
// read them start. No failure.
void PrepareCaptureTimes();
