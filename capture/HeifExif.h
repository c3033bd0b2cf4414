#pragma once

#include <optional>
#include <string>

namespace capture {

// The TIFF block (byte-order mark first) of the Exif item of a HEIF or AVIF file, found through
// its item information and item location boxes (an extent's place in the file or in the item
// data box, base offset and extent offset alike, in one extent or several) and read without
// touching the images. Nothing when the file has no such item or its boxes are broken.
std::optional<std::string> ReadHeifExif(const std::string& path);

}  // namespace capture
