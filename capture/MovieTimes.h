#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace capture {

// The creation times the movie box of an MP4 or QuickTime file holds.
struct MovieTimes {
    // The local time the recording device states, with its offset
    // ("2021-06-01T12:04:05+0900", QuickTime's com.apple.quicktime.creationdate).
    std::optional<std::string> stated;
    // The movie header's creation time in seconds since 1904-01-01 00:00:00; 0 when unset.
    std::uint64_t header = 0;
};

// The creation times of the file at path; nothing when it is no ISO media file with a movie
// box, or cannot be read. No failure beyond that.
std::optional<MovieTimes> ReadMovieTimes(const std::string& path);

}  // namespace capture
