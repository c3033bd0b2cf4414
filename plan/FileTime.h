#pragma once

#include <cstdint>
#include <string>

#include "plan/PlanOptions.h"

// The time a file's new name is made from, and whether it is the modification time standing in
// for a capture time the file does not have.
struct FileTime {
    FileTime(std::int64_t seconds, bool modifiedInstead = false)
        : time(seconds), fellBack(modifiedInstead) {}

    // Seconds since 1970-01-01 00:00:00: of UTC, or of the local wall clock when wallClock is set
    // (sys::WallClockSeconds), the fields the name shows whatever the zone's rules.
    std::int64_t time;
    bool fellBack;
    bool wallClock = false;
    std::int32_t nanoseconds = 0;  // the fraction of the second a photo states, for a burst's order
};

// The time of the file at path by source, given its modification time: the capture time when
// source asks for it and the file has one, else modified (fellBack set when a capture time was
// asked for). A capture-time plan gives every file a wall-clock time, so that the times order
// one way: a photo's as it states it, the others' (a UTC video time, a modification time) read
// in the local zone. No failure: a file that cannot be read for its capture time falls back.
FileTime TimeOfFile(const std::string& path, std::int64_t modified, TimeSource source,
                    VideoTime videoTime = VideoTime::Utc);

// Whether this build can read capture times. No failure.
bool CaptureTimeAvailable();

// Sets up what reading capture times needs, once per process; called before the threads that
// read them start. No failure.
void PrepareCaptureTimes();
