#pragma once

#include <cstdint>
#include <string>

#include "plan/PlanOptions.h"

// The time a file's new name is made from, and whether it is the modification time standing in
// for a capture time the file does not have.
struct FileTime {
    FileTime(std::int64_t seconds, bool modifiedInstead = false)
        : time(seconds), fellBack(modifiedInstead) {}

    std::int64_t time;  // seconds since 1970-01-01 00:00:00 UTC
    bool fellBack;
};

// The time of the file at path by source, given its modification time: the capture time when
// source asks for it and the file has one, else modified (fellBack set when a capture time was
// asked for). No failure: a file that cannot be read for its capture time falls back.
FileTime TimeOfFile(const std::string& path, std::int64_t modified, TimeSource source);

// Whether this build can read capture times. No failure.
bool CaptureTimeAvailable();
