/*
 * Finds the time a file is named by, trying one source after another and noting on the result
 * where it came from. A capture time comes first when it is asked for; then come the Takeout time,
 * the date in the file name and the modification time. UTC counts are turned into local wall-clock
 * counts on the way, except for a plain modification time in a plan that asks for no capture time.
 * The clock shift is added last, once the camera model is known.
 */
#include "plan/FileTime.h"

#include "capture/CaptureTime.h"
#include "capture/FileNameDate.h"
#include "plan/PathName.h"
#include "sys/Calendar.h"
#include "sys/FileSystem.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// time as the local wall clock reads it; itself, as UTC, when the zone cannot read it (the stamp
// then says it cannot be made).
FileTime LocalWallClock(std::int64_t time, bool fellBack) {
    FileTime local(time, fellBack);
    if (const auto calendar = sys::LocalCalendarTime(time)) {
        local.time = sys::WallClockSeconds(*calendar);
        local.wallClock = true;
    }
    return local;
}

capture::VideoClock ClockOf(VideoTime videoTime) {
    return videoTime == VideoTime::Local ? capture::VideoClock::Local : capture::VideoClock::Utc;
}

// The day of a wall-clock count.
std::int64_t DayOf(std::int64_t wallClock) {
    // Rounds down for times before 1970 as well: -1 gives (0 / 86400) - 1 = -1 and -86401 gives
    // -2. Plain division would put -1 on day 0, the same day as 1970-01-01.
    return wallClock >= 0 ? wallClock / kSecondsPerDay : (wallClock + 1) / kSecondsPerDay - 1;
}

// The time fileName states: a day alone takes the time of day of the modification time when that
// falls on it (a file saved the day it came), else its midnight.
std::optional<FileTime> NamedTime(std::string_view fileName, std::int64_t modified) {
    const auto named = capture::TimeInFileName(fileName);
    if (!named) {
        return std::nullopt;
    }
    FileTime time = named->utc ? LocalWallClock(named->seconds, false) : FileTime(named->seconds);
    if (!time.wallClock && named->utc) {
        return std::nullopt;  // the zone cannot read it
    }
    // A date in a name that is not UTC is taken as the local clock's reading, with no conversion.
    time.wallClock = true;
    if (named->dateOnly) {
        const FileTime saved = LocalWallClock(modified, false);
        // saved must be a wall-clock time too, since days counted in UTC and in local time can
        // differ for one moment.
        if (saved.wallClock && DayOf(saved.time) == DayOf(time.time)) {
            time.time = saved.time;
        }
    }
    time.origin = TimeOrigin::FileName;
    return time;
}

FileTime TakeoutTime(std::int64_t seconds) {
    FileTime time = LocalWallClock(seconds, false);
    time.origin = TimeOrigin::Takeout;
    return time;
}

std::string_view FileNameOf(const std::string& path) {
    // The view points into path, so path must outlive it.
    return std::string_view(path).substr(SplitPath(path).directory.size());
}

FileTime CaptureTimeOf(const std::string& path, std::int64_t modified, const TimeReading& reading,
                       std::optional<std::int64_t> takeout, std::string& model) {
    const auto taken = capture::ReadCaptureTime(path, ClockOf(reading.videoTime));
    if (!taken) {
        return TimeWithoutCapture(FileNameOf(path), modified, reading.source, takeout);
    }
    // Filled only when a capture time was read; otherwise the caller's string stays empty.
    model = taken->model;
    if (reading.models != nullptr) {
        reading.models->Add(model);
    }
    if (taken->utc) {
        FileTime local = LocalWallClock(taken->seconds, false);
        // The UTC count is kept beside the local one, from which it could not be told for sure in
        // an hour that the clock repeats.
        local.instant = taken->seconds;
        return local;
    }
    FileTime stated(taken->seconds);
    stated.wallClock = true;
    stated.nanoseconds = taken->nanoseconds;
    if (taken->offsetMinutes) {
        stated.zone = static_cast<std::int16_t>(*taken->offsetMinutes);
        // A photo stating 12:00 with an offset of 120 minutes was taken at 12:00 less 7200
        // seconds, 10:00 UTC.
        stated.instant = taken->seconds - std::int64_t{*taken->offsetMinutes} * 60;
    }
    return stated;
}

}  // namespace

FileTime TimeWithoutCapture(std::string_view fileName, std::int64_t modified, TimeSource source,
                            std::optional<std::int64_t> takeout) {
    if (takeout) {
        return TakeoutTime(*takeout);
    }
    if (auto named = NamedTime(fileName, modified)) {
        return *named;
    }
    // Only the capture-time plan marks the modification time as a fallback; when it was asked for,
    // it stays a UTC count with wallClock unset.
    return source == TimeSource::Modified ? FileTime(modified) : LocalWallClock(modified, true);
}

void ShiftTime(FileTime& time, const ClockShifts* shifts, std::string_view model) {
    if (shifts == nullptr) {
        return;
    }
    // The shift is set here but added to the time, so a second call would move the time again
    // while noting just its own shift.
    time.shift = shifts->For(model);
    time.time += time.shift;
}

FileTime AsWallClock(const FileTime& time) {
    if (time.wallClock) {
        return time;
    }
    FileTime local = LocalWallClock(time.time, time.fellBack);
    local.origin = time.origin;
    // time.time holds the shift already, so it is copied as a mark and not added again.
    local.shift = time.shift;
    local.nanoseconds = time.nanoseconds;
    local.model = time.model;
    return local;
}

FileTime TimeOfFile(const std::string& path, std::int64_t modified, const TimeReading& reading,
                    std::optional<std::int64_t> takeout) {
    std::string model;
    FileTime time = reading.source == TimeSource::Modified
                        ? TimeWithoutCapture(FileNameOf(path), modified, reading.source, takeout)
                        : CaptureTimeOf(path, modified, reading, takeout, model);
    // Must come before model is moved away. For a plan by modification time model is empty, and
    // the shift is looked up under that empty name.
    ShiftTime(time, reading.shifts, model);
    time.model = std::move(model);
    return time;
}

FileTime TimeOfFile(const std::string& path, std::int64_t modified, TimeSource source,
                    VideoTime videoTime) {
    // Leaves shifts and models null, so the time comes back unshifted and no camera model is
    // collected.
    return TimeOfFile(path, modified, TimeReading{source, videoTime});
}

bool CaptureTimeAvailable() {
    return capture::CaptureTimeAvailable();
}

void PrepareCaptureTimes() {
    capture::PrepareCaptureReading();
}
