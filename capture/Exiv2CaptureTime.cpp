#include <exiv2/exiv2.hpp>

#include <exception>

#include "capture/AvchdTime.h"
#include "capture/CaptureTime.h"
#include "capture/CrwTime.h"
#include "capture/Exiv2Library.h"
#include "capture/GifXmp.h"
#include "capture/HeifExif.h"
#include "capture/MediaKind.h"
#include "capture/MovieTimes.h"
#include "capture/OtherVideoTimes.h"
#include "capture/PhotoZone.h"

namespace capture {

namespace {

// Seconds from 1904-01-01 (QuickTime's epoch) to 1970-01-01, both UTC.
constexpr std::uint64_t kQuickTimeEpochOffset = 2082844800;

// Runs one source of a time. exiv2 reports unknown formats and broken blocks by throwing: here
// that means no time from this source, and the next source is still asked.
template <typename Source>
std::optional<TakenTime> Tried(Source&& source) {
    try {
        return source();
    } catch (const std::exception&) {
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> ExifText(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end()) {
        return std::nullopt;
    }
    return found->toString();
}

// A photo's time from a date-time of its EXIF block and the sub-second field beside it.
std::optional<TakenTime> ExifTime(const Exiv2::ExifData& exif, const char* key,
                                  const char* subSecondKey) {
    return Tried([&]() -> std::optional<TakenTime> {
        const auto text = ExifText(exif, key);
        const auto seconds = text ? ParseExifDateTime(*text) : std::nullopt;
        if (!seconds) {
            return std::nullopt;
        }
        const auto subSecond = subSecondKey ? ExifText(exif, subSecondKey) : std::nullopt;
        return TakenTime{*seconds, false, subSecond ? ParseSubSecond(*subSecond) : 0};
    });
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

// As ExifTool prefers them: when the shot was taken (in the Exif IFD, or in IFD0 where TIFF/EP
// and some converters put it), else when it was digitized; with the camera's model and its
// clock's offset from UTC where the block says.
std::optional<TakenTime> ExifPhotoTime(const Exiv2::ExifData& exif) {
    const std::pair<const char*, const char*> keys[] = {
        {"Exif.Photo.DateTimeOriginal", "Exif.Photo.SubSecTimeOriginal"},
        {"Exif.Image.DateTimeOriginal", nullptr},
        {"Exif.Photo.DateTimeDigitized", "Exif.Photo.SubSecTimeDigitized"},
    };
    for (const auto& [key, subSecondKey] : keys) {
        if (auto time = ExifTime(exif, key, subSecondKey)) {
            Tried([&] {
                time->model = ModelOf(exif);
                time->offsetMinutes = OffsetOf(exif, time->seconds);
                return std::optional<TakenTime>();
            });
            return time;
        }
    }
    return std::nullopt;
}

// XMP's times in ExifTool's order, each as its clock reads, whatever offset it states.
std::optional<TakenTime> XmpPhotoTime(const Exiv2::XmpData& xmp) {
    for (const char* key : {"Xmp.exif.DateTimeOriginal", "Xmp.photoshop.DateCreated",
                            "Xmp.xmp.CreateDate", "Xmp.exif.DateTimeDigitized"}) {
        const auto time = Tried([&]() -> std::optional<TakenTime> {
            const auto found = xmp.findKey(Exiv2::XmpKey(key));
            return found == xmp.end() ? std::nullopt : ParseMetadataDateTime(found->toString());
        });
        if (time) {
            return time;
        }
    }
    return std::nullopt;
}

// IPTC's date created, with its time created when there is one.
std::optional<TakenTime> IptcPhotoTime(const Exiv2::IptcData& iptc) {
    return Tried([&]() -> std::optional<TakenTime> {
        const auto date = iptc.findKey(Exiv2::IptcKey("Iptc.Application2.DateCreated"));
        if (date == iptc.end()) {
            return std::nullopt;
        }
        const auto time = iptc.findKey(Exiv2::IptcKey("Iptc.Application2.TimeCreated"));
        const std::string day = date->toString();
        return ParseMetadataDateTime(time == iptc.end() ? day : day + "T" + time->toString());
    });
}

// Formats exiv2 reads as videos: never asked to parse them (their decoders are unbounded).
bool IsExiv2Video(const Exiv2::Image& image) {
#if EXIV2_TEST_VERSION(0, 28, 0)
    using Exiv2::ImageType;
    const ImageType type = image.imageType();
    return type == ImageType::qtime || type == ImageType::riff || type == ImageType::mkv ||
           type == ImageType::asf;
#else
    // 0.27 numbers them in headers of their decoders, which do not compile on their own.
    const int type = image.imageType();
    return type == 20 || type == 21 || type == 22 || type == 24;  // riff, mkv, qtime, asf
#endif
}

// The times exiv2 reads of a photo: EXIF, then XMP, then IPTC, each on its own. A block that
// throws while read still leaves what came before it.
std::optional<TakenTime> Exiv2PhotoTime(const std::string& path, bool mayHoldXmp) {
    const Exiv2Reading reading(mayHoldXmp);
    auto image = Exiv2::ImageFactory::open(path);
    if (image.get() == nullptr || IsExiv2Video(*image)) {
        return std::nullopt;
    }
    Tried([&] {
        image->readMetadata();
        return std::optional<TakenTime>();
    });
    // A sidecar's EXIF is exiv2's own conversion of its XMP, in the machine's zone.
    if (image->imageType() != Exiv2::ImageType::xmp) {
        if (const auto time = ExifPhotoTime(image->exifData())) {
            return time;
        }
    }
    if (const auto time = XmpPhotoTime(image->xmpData())) {
        return time;
    }
    return IptcPhotoTime(image->iptcData());
}

// The times of a GIF's XMP packet.
std::optional<TakenTime> GifPhotoTime(const std::string& path) {
    const auto packet = ReadGifXmp(path);
    if (!packet) {
        return std::nullopt;
    }
    const Exiv2Reading reading(true);
    Exiv2::XmpData xmp;
    if (Exiv2::XmpParser::decode(xmp, *packet) != 0) {
        return std::nullopt;
    }
    return XmpPhotoTime(xmp);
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
// UTC and many cameras fill with their local clock; with the model the video names.
std::optional<TakenTime> MovieTime(const std::string& path, VideoClock videoClock) {
    const auto movie = ReadMovieTimes(path);
    if (!movie) {
        return std::nullopt;
    }
    if (const auto stated = movie->stated ? ParseExifDateTime(*movie->stated) : std::nullopt) {
        return TakenTime{.seconds = *stated, .model = movie->model};
    }
    if (movie->header <= kQuickTimeEpochOffset) {
        return std::nullopt;  // unset (0) or before 1970
    }
    const auto seconds = static_cast<std::int64_t>(movie->header - kQuickTimeEpochOffset);
    return TakenTime{
        .seconds = seconds, .utc = videoClock == VideoClock::Utc, .model = movie->model};
}

// A UTC time of a video's container, read as videoClock says.
std::optional<TakenTime> ContainerTime(std::optional<std::int64_t> utc, VideoClock videoClock) {
    return utc ? std::optional(TakenTime{*utc, videoClock == VideoClock::Utc}) : std::nullopt;
}

// A time as the clock of the camera that wrote it read (wall-clock seconds).
std::optional<TakenTime> ClockTime(std::optional<std::int64_t> stated) {
    return stated ? std::optional(TakenTime{*stated}) : std::nullopt;
}

std::optional<TakenTime> FirstOf(
    std::initializer_list<std::optional<TakenTime> (*)(const std::string&, VideoClock)> sources,
    const std::string& path, VideoClock videoClock) {
    for (const auto source : sources) {
        if (const auto time = Tried([&] { return source(path, videoClock); })) {
            return time;
        }
    }
    return std::nullopt;
}

std::optional<TakenTime> ReadByKind(const std::string& path, VideoClock videoClock) {
    const auto heif = [](const std::string& p, VideoClock) { return HeifPhotoTime(p); };
    const auto exiv2 = [](const std::string& p, VideoClock) { return Exiv2PhotoTime(p, true); };
    const auto plainJpeg = [](const std::string& p, VideoClock) {
        return Exiv2PhotoTime(p, false);
    };
    const auto movie = [](const std::string& p, VideoClock c) { return MovieTime(p, c); };
    const auto gif = [](const std::string& p, VideoClock) { return GifPhotoTime(p); };
    const auto crw = [](const std::string& p, VideoClock) { return ClockTime(ReadCrwTime(p)); };
    const auto avi = [](const std::string& p, VideoClock) { return ClockTime(ReadAviTime(p)); };
    const auto avchd = [](const std::string& p, VideoClock) { return ClockTime(ReadAvchdTime(p)); };
    const auto matroska = [](const std::string& p, VideoClock c) {
        return ContainerTime(ReadMatroskaTime(p), c);
    };
    const auto asf = [](const std::string& p, VideoClock c) {
        return ContainerTime(ReadAsfTime(p), c);
    };
    switch (SniffMediaKind(path)) {
        case MediaKind::IsoMovie:
            return FirstOf({movie}, path, videoClock);
        case MediaKind::IsoPhoto:  // a CR3 holds a movie header too
            return FirstOf({heif, exiv2, movie}, path, videoClock);
        case MediaKind::CanonCrw:
            return FirstOf({crw}, path, videoClock);
        case MediaKind::RiffAvi:
            return FirstOf({avi}, path, videoClock);
        case MediaKind::Matroska:
            return FirstOf({matroska}, path, videoClock);
        case MediaKind::Asf:
            return FirstOf({asf}, path, videoClock);
        case MediaKind::MpegStream:
            return FirstOf({avchd}, path, videoClock);
        case MediaKind::Gif:
            return FirstOf({gif}, path, videoClock);
        case MediaKind::PlainJpeg:
            return FirstOf({plainJpeg}, path, videoClock);
        case MediaKind::Other:
            break;
    }
    return FirstOf({exiv2}, path, videoClock);
}

}  // namespace

bool CaptureTimeAvailable() {
    return true;
}

void PrepareCaptureReading() {
    PrepareExiv2();
}

std::optional<TakenTime> ReadCaptureTime(const std::string& path, VideoClock videoClock) {
    PrepareExiv2();
    return Tried([&] { return ReadByKind(path, videoClock); });
}

}  // namespace capture
