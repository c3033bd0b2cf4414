#pragma once

#include <string>

namespace capture {

// Whether exiv2 may meet an XMP packet when it reads the file at path: false only for a JPEG
// whose segments before its image data hold none (as most cameras' JPEGs), read from the
// segments' headers alone; true for every other file. No failure: a file that cannot be read
// may hold one.
[[nodiscard]] bool MayHoldXmp(const std::string& path);

}  // namespace capture
