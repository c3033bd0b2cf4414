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
    // The model of the recording device, where the file names it (QuickTime's
    // com.apple.quicktime.model, else the user data's ©mod), without trailing blanks; else empty.
    std::string model{};
};

// The creation times of the file at path; nothing when it is no ISO media file with a movie
// box, or cannot be read. No failure beyond that.
std::optional<MovieTimes> ReadMovieTimes(const std::string& path);

}  // namespace capture
