#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The time a photo or video says it was taken. Such a time names no zone: it is the wall-clock
// time the camera showed, taken here as local time, so that the name shows exactly that time.
namespace capture {

// Whether this build can read capture times at all. No failure.
bool CaptureTimeAvailable();

// The capture time of the file at path as seconds since 1970-01-01 00:00:00 UTC of the local
// zone's reading of it: the EXIF DateTimeOriginal, else DateTimeDigitized, else a video
// container's creation date. Nothing when the file has none, is no image or video the
// library knows, is broken or cannot be read, or when this build reads none. Safe to call from
// several threads at once.
std::optional<std::int64_t> ReadCaptureTime(const std::string& path);

// An EXIF date-time, "YYYY:MM:DD HH:MM:SS" (any single separator accepted, a trailing time zone
// or fraction ignored), as a time value of the local zone; nothing when the text is blank, zero
// or no valid date-time.
std::optional<std::int64_t> ParseExifDateTime(const std::string& text);

}  // namespace capture
