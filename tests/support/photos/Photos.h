#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Photos and videos made for the tests, their metadata written by exiv2 itself.
namespace testing_support {

using ExifValues = std::vector<std::pair<std::string, std::string>>;  // key, value

// A valid 8x8 grey JPEG at path carrying values (e.g. "Exif.Photo.DateTimeOriginal", and XMP and
// IPTC values by their "Xmp." and "Iptc." keys), with the
// given modification time. Returns path.
std::string WritePhoto(const std::string& path, const ExifValues& values, std::int64_t modified);

// WritePhoto with a JPEG thumbnail of thumbnailSize bytes in its EXIF block, as cameras write.
std::string WritePhotoWithThumbnail(const std::string& path, const ExifValues& values,
                                    std::int64_t modified, std::size_t thumbnailSize);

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

// A minimal MP4 whose movie header says it was made at created (seconds since 1970 UTC); with
// stated, a phone's MOV that also states its local time ("2021-06-01T12:04:05+0900") in
// QuickTime's com.apple.quicktime.creationdate.
std::string WriteVideo(const std::string& path, std::int64_t created, std::int64_t modified,
                       const std::string& stated = {});

// A Canon CR3 whose movie header says it was made at created (seconds since 1970 UTC), and whose
// Canon metadata and media data are broken: exiv2 throws when it reads it.
std::string WriteBrokenCr3(const std::string& path, std::int64_t created, std::int64_t modified);

// A Canon CRW (CIFF) whose time stamp record holds stamp: the camera's wall clock, counted in
// seconds from 1970 with no zone.
std::string WriteCrw(const std::string& path, std::uint32_t stamp, std::int64_t modified);

// Where the Exif item of a HEIF lies, as the tools that write them place it.
enum class HeifLayout {
    Libheif,     // heif-enc: item location version 0, the item after the image in the media data,
                 // its TIFF header behind "Exif\0\0"
    ExifTool,    // base offsets; the item appended in a media data box of its own after the
                 // first, placed by its extent offset alone
    Apple,       // a grid in the item data box, the item first in the media data
    ItemData,    // the item itself in the item data box
    TwoExtents,  // the item in two extents with the image's data between them
};

// A HEIF at path whose Exif item carries values, laid out as layout says; the image data is no
// real image (nothing here decodes it).
std::string WriteHeif(const std::string& path, const ExifValues& values, std::int64_t modified,
                      HeifLayout layout);

}  // namespace testing_support
