#include <exiv2/exiv2.hpp>
#include <exiv2/quicktimevideo.hpp>

#include <charconv>
#include <exception>
#include <mutex>

#include "capture/CaptureTime.h"

namespace capture {

namespace {

// Seconds from 1904-01-01 (QuickTime's epoch) to 1970-01-01, both UTC.
constexpr std::int64_t kQuickTimeEpochOffset = 2082844800;

// Once per process, before any thread reads: exiv2's log goes nowhere (a broken file is an
// answer here, not a message), its XMP parser is set up (not safe to set up from several
// threads), and HEIF/AVIF/CR3 reading is switched on.
void PrepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize();
        Exiv2::enableBMFF(true);
    });
}

std::optional<std::int64_t> ExifTime(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end()) {
        return std::nullopt;
    }
    return ParseExifDateTime(found->toString());
}

// A video container's creation date: QuickTime and MP4 give seconds since 1904 in UTC.
std::optional<std::int64_t> VideoTime(const Exiv2::XmpData& xmp) {
    const auto found = xmp.findKey(Exiv2::XmpKey("Xmp.video.DateUTC"));
    if (found == xmp.end()) {
        return std::nullopt;
    }
    // As text: the count passes the range of exiv2's own 32-bit reading of numbers in 2040.
    const std::string text = found->toString();
    std::int64_t since1904 = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), since1904);
    if (error != std::errc() || end != text.data() + text.size() ||
        since1904 <= kQuickTimeEpochOffset) {
        return std::nullopt;  // unset (0) or before 1970
    }
    return since1904 - kQuickTimeEpochOffset;
}

std::optional<std::int64_t> TimeOf(Exiv2::Image& image) {
    image.readMetadata();
    const Exiv2::ExifData& exif = image.exifData();
    if (const auto original = ExifTime(exif, "Exif.Photo.DateTimeOriginal")) {
        return original;
    }
    if (const auto digitized = ExifTime(exif, "Exif.Photo.DateTimeDigitized")) {
        return digitized;
    }
    return VideoTime(image.xmpData());
}

std::optional<std::int64_t> ReadFromImage(const std::string& path) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
    if (image.get() == nullptr) {
        return std::nullopt;
    }
    if (const auto time = TimeOf(*image)) {
        return time;
    }
    // The HEIF/AVIF reader claims every ISO media file, MP4 and MOV too, and reads no movie
    // header: those are read again as QuickTime.
    if (image->imageType() != Exiv2::ImageType::bmff) {
        return std::nullopt;
    }
    Exiv2::QuickTimeVideo video(Exiv2::BasicIo::AutoPtr(new Exiv2::FileIo(path)));
    return TimeOf(video);
}

}  // namespace

bool CaptureTimeAvailable() {
    return true;
}

std::optional<std::int64_t> ReadCaptureTime(const std::string& path) {
    PrepareLibrary();
    // exiv2 reports unknown formats and broken blocks by throwing; here they mean "no time".
    try {
        return ReadFromImage(path);
    } catch (const std::exception&) {
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace capture
