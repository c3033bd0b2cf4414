#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace capture {

// The time a Canon CRW (CIFF) raw says it was taken: its time stamp record (tag 0x180e), which
// holds the camera's wall clock counted as seconds since 1970 with no zone applied. Nothing when
// the file has none or its heaps are broken. exiv2 reads the same count in the machine's zone.
[[nodiscard]] std::optional<std::int64_t> ReadCrwTime(const std::string& path);

}  // namespace capture
