#include "plan/FileTime.h"

#include "capture/CaptureTime.h"
#include "sys/FileSystem.h"

namespace {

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

}  // namespace

FileTime TimeOfFile(const std::string& path, std::int64_t modified, TimeSource source,
                    VideoTime videoTime) {
    if (source == TimeSource::Modified) {
        return FileTime(modified);
    }
    const auto taken = capture::ReadCaptureTime(path, ClockOf(videoTime));
    if (!taken) {
        return LocalWallClock(modified, true);
    }
    if (taken->utc) {
        return LocalWallClock(taken->seconds, false);
    }
    FileTime stated(taken->seconds);
    stated.wallClock = true;
    stated.nanoseconds = taken->nanoseconds;
    return stated;
}

bool CaptureTimeAvailable() {
    return capture::CaptureTimeAvailable();
}

void PrepareCaptureTimes() {
    capture::PrepareCaptureReading();
}
