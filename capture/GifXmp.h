#pragma once

#include <optional>
#include <string>

namespace capture {

// The XMP packet of a GIF (its "XMP DataXMP" application extension, which exiv2 does not read),
// looked for in the first kGifScanLimit bytes; nothing when the file is no GIF or has none.
[[nodiscard]] std::optional<std::string> ReadGifXmp(const std::string& path);

constexpr std::size_t kGifScanLimit = 1 << 22;

}  // namespace capture
