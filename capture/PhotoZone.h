#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The zone a photo's clock showed, which its EXIF may say: as an offset from UTC
// (OffsetTimeOriginal, "+09:00"), or by a UTC time beside the local one (the GPS date and time).
namespace capture {

// The minutes of an EXIF offset from UTC, "+09:00", "-05:00", "+05:30"; nothing for any other
// text or an offset past 14 hours. No failure.
std::optional<int> ParseExifOffset(const std::string& text);

// The offset of a photo's wall-clock time (sys::WallClockSeconds) from the UTC time of the same
// moment (GPSDateStamp "2024:05:18" and GPSTimeStamp "10/1 11/1 12/1", as exiv2 writes them), in
// minutes, to the nearest quarter hour; nothing when either does not read or they lie more than 14
// hours apart. No failure.
std::optional<int> OffsetFromGps(std::int64_t wallClock, const std::string& gpsDate,
                                 const std::string& gpsTime);

}  // namespace capture
