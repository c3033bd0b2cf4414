#include "bench/PhotoTree.h"

#include <cstdint>
#include <cstdio>

#include "tests/support/TempFolder.h"
#include "tests/support/photos/Photos.h"

namespace {

constexpr int kFolders = 10;
constexpr int kPhotosPerFolder = kPhotoTreeFiles / kFolders;
constexpr std::int64_t kModified = 1262304000;  // 2010-01-01 00:00:00 UTC
const std::string kTaken = "2004:01:23 10:23:34";
constexpr std::size_t kThumbnailSize = 8000;  // a camera's 160x120 thumbnail

}  // namespace

// One photo written by exiv2, copied with its time changed in place: exiv2 writing each one
// would take longer than the planning measured.
void WritePhotoTree(const std::string& root) {
    const std::string model = testing_support::WritePhotoWithThumbnail(
        root + "/model.jpg", {{"Exif.Photo.DateTimeOriginal", kTaken}}, kModified, kThumbnailSize);
    const std::string bytes = testing_support::ReadFile(model);
    std::remove(model.c_str());
    const std::size_t at = bytes.find(kTaken);
    for (int i = 0; i < kPhotoTreeFiles; ++i) {
        std::string photo = bytes;
        char taken[32];
        std::snprintf(taken, sizeof taken, "2004:01:%02d %02d:%02d:%02d", 1 + i / 86400,
                      i / 3600 % 24, i / 60 % 60, i % 60);
        photo.replace(at, kTaken.size(), taken);
        char name[64];
        std::snprintf(name, sizeof name, "/f%02d/IMG_%05d.JPG", i / kPhotosPerFolder, i);
        testing_support::WriteFile(root + name, photo, kModified - i);
    }
}
