#pragma once

#include <string_view>

namespace capture {

// Whether exiv2 may meet an XMP packet when it reads the file whose first bytes are start: false
// only for a JPEG whose segments before its image data, all lying in start, hold none (as most
// cameras' JPEGs: an Exif segment is at most 64 KiB), read by the segments' headers; true for
// every other file. No failure.
[[nodiscard]] bool MayHoldXmp(std::string_view start);

}  // namespace capture
