#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Photos and videos made for the tests, their metadata written by exiv2 itself.
namespace testing_support {

using ExifValues = std::vector<std::pair<std::string, std::string>>;  // key, value

// A valid 8x8 grey JPEG at path carrying values (e.g. "Exif.Photo.DateTimeOriginal"), with the
// given modification time. Returns path.
std::string WritePhoto(const std::string& path, const ExifValues& values, std::int64_t modified);

// A TIFF at path carrying values, as WritePhoto.
std::string WriteTiff(const std::string& path, const ExifValues& values, std::int64_t modified);

// How an EXIF block is damaged: exiv2 gives up on the first (it throws) and reads past the
// second with a complaint of its own.
enum class BrokenExif {
    DirectoryOutOfBlock,  // the first directory lies past the block's end
    PointerOutOfBlock,    // the directory's pointer to the photo's own values does
};

// A JPEG whose EXIF block is damaged as broken says.
std::string WriteBrokenExifPhoto(const std::string& path, std::int64_t modified,
                                 BrokenExif broken = BrokenExif::DirectoryOutOfBlock);

// A minimal MP4 whose movie header says it was made at created (seconds since 1970 UTC).
std::string WriteVideo(const std::string& path, std::int64_t created, std::int64_t modified);

}  // namespace testing_support
