#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace capture {

// The time an AVCHD camera recorded an MPEG transport stream (.MTS, .M2TS) at, as its clock
// read: the date and time entries (0x18, 0x19) of the "MDPM" block that such cameras put in the
// H.264 stream's first user data, after its mark. Looked for in the first kAvchdScanLimit bytes
// alone; nothing when it is not there or names no valid time.
[[nodiscard]] std::optional<std::int64_t> ReadAvchdTime(const std::string& path);

constexpr std::size_t kAvchdScanLimit = 1 << 21;

}  // namespace capture
