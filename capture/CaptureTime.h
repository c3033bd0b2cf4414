#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The time a photo or video says it was taken. A photo's time names no zone: it is the wall-clock
// time the camera showed, kept as that clock's own fields so that the name shows exactly them.
namespace capture {

// How a video's movie header time is read: by its format it is UTC, but many cameras write their
// local clock there.
enum class VideoClock { Utc, Local };

struct TakenTime {
    // Seconds since 1970-01-01 00:00:00: of the camera's wall clock (sys::WallClockSeconds), or
    // of UTC when utc is set (a video's movie header read as its format says).
    std::int64_t seconds = 0;
    bool utc = false;
    // The fraction of the second a photo states (EXIF SubSecTimeOriginal), in nanoseconds: the
    // order of the shots of a burst. 0 when none is stated.
    std::int32_t nanoseconds = 0;
    // The camera model a photo names (EXIF Model, without trailing blanks), or a QuickTime video
    // (capture/MovieTimes.h); empty when none.
    std::string model{};
    // The minutes a photo's clock was ahead of UTC, where it says (capture/PhotoZone.h).
    std::optional<int> offsetMinutes{};

    bool operator==(const TakenTime&) const = default;
};

// Whether this build can read capture times at all. No failure.
bool CaptureTimeAvailable();

// Sets up the libraries the reading uses, once per process: to be called before the first
// thread that reads capture times starts (ReadCaptureTime calls it too). No failure.
void PrepareCaptureReading();

// The capture time of the file at path, in ExifTool's order: the EXIF DateTimeOriginal (Exif IFD,
// then IFD0), else DateTimeDigitized; else XMP's DateTimeOriginal, DateCreated, CreateDate,
// DateTimeDigitized; else IPTC's DateCreated and TimeCreated; a CRW's time stamp; for a video
// the local time it states (QuickTime's com.apple.quicktime.creationdate, an AVI's date), else
// its container's UTC time (movie header, Matroska DateUTC, ASF), read as videoClock says.
// Each source is tried on its own; videos are read by bounded readers of our own, never by
// exiv2. Nothing when the file has none, is no image or video known here, is broken or cannot
// be read, or when this build reads none. Safe to call from several threads at once.
std::optional<TakenTime> ReadCaptureTime(const std::string& path,
                                         VideoClock videoClock = VideoClock::Utc);

// An EXIF date-time, "YYYY:MM:DD HH:MM:SS" (any single separator accepted, a trailing time zone
// or fraction ignored), as wall-clock seconds (sys::WallClockSeconds) of any year from 1 to 9999;
// nothing when the text is blank, zero or no valid date-time.
std::optional<std::int64_t> ParseExifDateTime(const std::string& text);

// An XMP or IPTC date-time as its clock reads ("YYYY-MM-DDThh:mm[:ss[.fraction]]", any zone
// after it ignored), or a date alone ("YYYY-MM-DD") as its midnight; nothing when the text is
// no valid date, or a year or month alone.
[[nodiscard]] std::optional<TakenTime> ParseMetadataDateTime(const std::string& text);

// EXIF's sub-second digits ("25" is a quarter of a second) in nanoseconds; 0 when text holds no
// digits. Digits past the ninth are ignored, and so is whatever follows the digits.
std::int32_t ParseSubSecond(const std::string& text);

}  // namespace capture
