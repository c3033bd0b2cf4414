#include <exiv2/exiv2.hpp>
#include <exiv2/quicktimevideo.hpp>

#include <exception>
#include <mutex>

#include "capture/CaptureTime.h"
#include "capture/HeifExif.h"
#include "capture/MovieTimes.h"
#include "capture/PhotoZone.h"

namespace capture {

namespace {

// Seconds from 1904-01-01 (QuickTime's epoch) to 1970-01-01, both UTC.
constexpr std::uint64_t kQuickTimeEpochOffset = 2082844800;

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

std::optional<std::string> ExifText(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end()) {
        return std::nullopt;
    }
    return found->toString();
}

// A photo's time from its date-time and the sub-second field beside it.
std::optional<TakenTime> ExifTime(const Exiv2::ExifData& exif, const char* key,
                                  const char* subSecondKey) {
    const auto text = ExifText(exif, key);
    const auto seconds = text ? ParseExifDateTime(*text) : std::nullopt;
    if (!seconds) {
        return std::nullopt;
    }
    const auto subSecond = ExifText(exif, subSecondKey);
    return TakenTime{*seconds, false, subSecond ? ParseSubSecond(*subSecond) : 0};
}

// The camera model, for a clock shift of that camera's.
std::string ModelOf(const Exiv2::ExifData& exif) {
    std::string model = ExifText(exif, "Exif.Image.Model").value_or("");
    model.erase(model.find_last_not_of(std::string(" \0", 2)) + 1);
    return model;
}

// How far the photo's clock was ahead of UTC, where its EXIF says.
std::optional<int> OffsetOf(const Exiv2::ExifData& exif, std::int64_t wallClock) {
    if (const auto stated = ExifText(exif, "Exif.Photo.OffsetTimeOriginal")) {
        if (const auto offset = ParseExifOffset(*stated)) {
            return offset;
        }
    }
    const auto date = ExifText(exif, "Exif.GPSInfo.GPSDateStamp");
    const auto time = ExifText(exif, "Exif.GPSInfo.GPSTimeStamp");
    return date && time ? OffsetFromGps(wallClock, *date, *time) : std::nullopt;
}

std::optional<TakenTime> ExifPhotoTime(const Exiv2::ExifData& exif) {
    auto time = ExifTime(exif, "Exif.Photo.DateTimeOriginal", "Exif.Photo.SubSecTimeOriginal");
    if (!time) {
        time = ExifTime(exif, "Exif.Photo.DateTimeDigitized", "Exif.Photo.SubSecTimeDigitized");
    }
    if (time) {
        time->model = ModelOf(exif);
        time->offsetMinutes = OffsetOf(exif, time->seconds);
    }
    return time;
}

std::optional<TakenTime> PhotoTime(Exiv2::Image& image) {
    image.readMetadata();
    return ExifPhotoTime(image.exifData());
}

// The Exif item of a HEIF or AVIF file, found in the layouts real files use, some of which
// exiv2 0.27 misreads.
std::optional<TakenTime> HeifPhotoTime(const std::string& path) {
    const auto tiff = ReadHeifExif(path);
    if (!tiff) {
        return std::nullopt;
    }
    Exiv2::ExifData exif;
    Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(tiff->data()),
                              static_cast<std::uint32_t>(tiff->size()));
    return ExifPhotoTime(exif);
}

// A video's time: the local time it states, else its movie header's, which its format says is
// UTC and many cameras fill with their local clock.
std::optional<TakenTime> VideoTime(const MovieTimes& movie, VideoClock videoClock) {
    if (const auto stated = movie.stated ? ParseExifDateTime(*movie.stated) : std::nullopt) {
        return TakenTime{*stated};
    }
    if (movie.header <= kQuickTimeEpochOffset) {
        return std::nullopt;  // unset (0) or before 1970
    }
    const auto seconds = static_cast<std::int64_t>(movie.header - kQuickTimeEpochOffset);
    return TakenTime{seconds, videoClock == VideoClock::Utc};
}

bool MayHoldMovie(Exiv2::Image& image) {
    return image.imageType() == Exiv2::ImageType::bmff ||
           image.imageType() == Exiv2::ImageType::qtime;
}

std::optional<TakenTime> ReadFromImage(const std::string& path, VideoClock videoClock) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
    if (image.get() == nullptr) {
        return std::nullopt;
    }
    if (image->imageType() == Exiv2::ImageType::bmff) {
        if (const auto time = HeifPhotoTime(path)) {
            return time;
        }
    }
    if (const auto time = PhotoTime(*image)) {
        return time;
    }
    // The HEIF/AVIF reader claims every ISO media file, MP4 and MOV too, and reads no movie box.
    if (!MayHoldMovie(*image)) {
        return std::nullopt;
    }
    const auto movie = ReadMovieTimes(path);
    return movie ? VideoTime(*movie, videoClock) : std::nullopt;
}

}  // namespace

bool CaptureTimeAvailable() {
    return true;
}

std::optional<TakenTime> ReadCaptureTime(const std::string& path, VideoClock videoClock) {
    PrepareLibrary();
    // exiv2 reports unknown formats and broken blocks by throwing; here they mean "no time".
    try {
        return ReadFromImage(path, videoClock);
    } catch (const std::exception&) {
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace capture
