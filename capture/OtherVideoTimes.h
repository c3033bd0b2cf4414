#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The creation times of video containers other than ISO media, each read with bounds of its own
// (chunks or elements looked at, bytes read). Nothing when the file has none or is broken.
namespace capture {

// An AVI's time of recording, as its camera's clock read (RIFF IDIT, else INFO ICRD), as
// wall-clock seconds.
[[nodiscard]] std::optional<std::int64_t> ReadAviTime(const std::string& path);

// A Matroska or WebM file's DateUTC, in seconds since 1970 UTC.
[[nodiscard]] std::optional<std::int64_t> ReadMatroskaTime(const std::string& path);

// An ASF (WMV, WMA) file's creation date, in seconds since 1970 UTC.
[[nodiscard]] std::optional<std::int64_t> ReadAsfTime(const std::string& path);

// The text of an AVI's date ("Mon Mar 10 15:04:43 2003", "2005:08:17 11:42:43") as wall-clock
// seconds; nothing when it is none of these.
[[nodiscard]] std::optional<std::int64_t> ParseRiffDate(const std::string& text);

}  // namespace capture
