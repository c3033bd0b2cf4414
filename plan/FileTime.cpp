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
    return wallClock >= 0 ? wallClock / kSecondsPerDay : (wallClock + 1) / kSecondsPerDay - 1;
}

// The time path's file name states: a day alone takes the time of day of the modification time
// when that falls on it (a file saved the day it came), else its midnight.
std::optional<FileTime> NamedTime(const std::string& path, std::int64_t modified) {
    const auto named =
        capture::TimeInFileName(std::string_view(path).substr(SplitPath(path).directory.size()));
    if (!named) {
        return std::nullopt;
    }
    FileTime time = named->utc ? LocalWallClock(named->seconds, false) : FileTime(named->seconds);
    if (!time.wallClock && named->utc) {
        return std::nullopt;  // the zone cannot read it
    }
    time.wallClock = true;
    if (named->dateOnly) {
        const FileTime saved = LocalWallClock(modified, false);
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

// The time without a capture time of its own: Takeout's, the file name's, else the modification
// time (marked as standing in when a capture time was asked for).
FileTime TimeWithoutCapture(const std::string& path, std::int64_t modified, TimeSource source,
                            std::optional<std::int64_t> takeout) {
    if (takeout) {
        return TakeoutTime(*takeout);
    }
    if (auto named = NamedTime(path, modified)) {
        return *named;
    }
    return source == TimeSource::Modified ? FileTime(modified) : LocalWallClock(modified, true);
}

FileTime CaptureTimeOf(const std::string& path, std::int64_t modified, const TimeReading& reading,
                       std::optional<std::int64_t> takeout, std::string& model) {
    const auto taken = capture::ReadCaptureTime(path, ClockOf(reading.videoTime));
    if (!taken) {
        return TimeWithoutCapture(path, modified, reading.source, takeout);
    }
    model = taken->model;
    if (reading.models != nullptr) {
        reading.models->Add(model);
    }
    if (taken->utc) {
        return LocalWallClock(taken->seconds, false);
    }
    FileTime stated(taken->seconds);
    stated.wallClock = true;
    stated.nanoseconds = taken->nanoseconds;
    return stated;
}

}  // namespace

FileTime TimeOfFile(const std::string& path, std::int64_t modified, const TimeReading& reading,
                    std::optional<std::int64_t> takeout) {
    std::string model;
    FileTime time = reading.source == TimeSource::Modified
                        ? TimeWithoutCapture(path, modified, reading.source, takeout)
                        : CaptureTimeOf(path, modified, reading, takeout, model);
    if (reading.shifts != nullptr) {
        time.shift = reading.shifts->For(model);
        time.time += time.shift;
    }
    return time;
}

FileTime TimeOfFile(const std::string& path, std::int64_t modified, TimeSource source,
                    VideoTime videoTime) {
    return TimeOfFile(path, modified, TimeReading{source, videoTime});
}

FileTime ModifiedWallClock(std::int64_t modified) {
    return LocalWallClock(modified, false);
}

bool CaptureTimeAvailable() {
    return capture::CaptureTimeAvailable();
}
