#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "capture/CaptureTime.h"
#include "capture/OtherVideoTimes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/photos/Photos.h"

namespace {

using namespace testing_support;

constexpr std::int64_t kTaken = 1074853414;       // 2004-01-23 10:23:34 (stated, or UTC)
constexpr std::int64_t kDigitized = kTaken + 60;  // a minute later
// Given to nearly every file as its modification time. It lies years from the expected times, so a
// reader that fell back on it would fail the comparison.
constexpr std::int64_t kModified = 1262304000;    // 2010-01-01 00:00:00 UTC

const char* const kOriginalKey = "Exif.Photo.DateTimeOriginal";
const char* const kDigitizedKey = "Exif.Photo.DateTimeDigitized";

class CaptureTime : public ::testing::Test {
protected:
    TimeZone utc{"UTC0"};
    TempFolder folder;
};

struct PhotoCase {
    const char* name;
    ExifValues values;
    // Empty when the file must yield no time, which differs from a time of zero seconds.
    std::optional<capture::TakenTime> expected;
};

capture::TakenTime Stated(std::int64_t seconds, std::int32_t nanoseconds = 0) {
    return {seconds, false, nanoseconds};
}

TEST_F(CaptureTime, TakenBeforeDigitizedAndNothingWithoutEither) {
    // In both.jpg the digitized time is written first, so order in the list cannot decide. An
    // all-zero date counts as absent and lets the digitized one through. The fraction belongs to
    // the date that was chosen and is read as decimals: "25" is 0.25 s, or 250000000 ns. Zero and
    // negative seconds are valid times, while Exif.Image.DateTime alone gives none.
    const PhotoCase cases[] = {
        {"original.jpg", {{kOriginalKey, "2004:01:23 10:23:34"}}, Stated(kTaken)},
        {"digitized.jpg", {{kDigitizedKey, "2004:01:23 10:24:34"}}, Stated(kDigitized)},
        {"both.jpg",
         {{kDigitizedKey, "2004:01:23 10:24:34"}, {kOriginalKey, "2004:01:23 10:23:34"}},
         Stated(kTaken)},
        {"unset.jpg",
         {{kOriginalKey, "0000:00:00 00:00:00"}, {kDigitizedKey, "2004:01:23 10:24:34"}},
         Stated(kDigitized)},
        {"burst.jpg",
         {{kOriginalKey, "2004:01:23 10:23:34"},
          {"Exif.Photo.SubSecTimeOriginal", "25"},
          {"Exif.Photo.SubSecTimeDigitized", "75"}},
         Stated(kTaken, 250000000)},
        {"burst-digitized.jpg",
         {{kDigitizedKey, "2004:01:23 10:24:34"},
          {"Exif.Photo.SubSecTimeOriginal", "25"},
          {"Exif.Photo.SubSecTimeDigitized", "75"}},
         Stated(kDigitized, 750000000)},
        {"reset-clock.jpg", {{kOriginalKey, "1970:01:01 00:00:00"}}, Stated(0)},
        {"scan.jpg", {{kOriginalKey, "1965:07:01 12:00:00"}}, Stated(-142084800)},
        {"none.jpg", {{"Exif.Image.Make", "Veltrane"}}, std::nullopt},
        {"file-time-only.jpg", {{"Exif.Image.DateTime", "2004:01:23 10:23:34"}}, std::nullopt},
    };
    for (const PhotoCase& test : cases) {
        const std::string photo = WritePhoto(folder / test.name, test.values, kModified);
        EXPECT_EQ(capture::ReadCaptureTime(photo), test.expected) << test.name;
    }
}

TEST_F(CaptureTime, ReadsTiffAndTheCreationDateOfAVideo) {
    EXPECT_EQ(capture::ReadCaptureTime(WriteTiff(
                  folder / "scan.tif", {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified)),
              Stated(kTaken));
    const std::string clip = WriteVideo(folder / "clip.mp4", kTaken, kModified);
    // Both readings give the same seconds from the same header; only the flag tells a UTC instant
    // from a camera's wall clock.
    EXPECT_EQ(capture::ReadCaptureTime(clip), (capture::TakenTime{kTaken, true}));
    // A camera that writes its local clock into the header, read as such.
    EXPECT_EQ(capture::ReadCaptureTime(clip, capture::VideoClock::Local), Stated(kTaken));
}

// A phone states its local time beside the header's UTC: that time names the video, whatever the
// offset after it and however the header is read.
TEST_F(CaptureTime, APhoneVideoIsTakenAtTheLocalTimeItStates) {
    constexpr std::int64_t kUtc = 1622516645;  // 2021-06-01 03:04:05 UTC
    const std::string clip =
        WriteVideo(folder / "IMG_0001.MOV", kUtc, kModified, "2021-06-01T12:04:05+0900");
    // 03:04:05 plus nine hours is the 12:04:05 in the text. The +0900 is not subtracted again, so
    // the result stays a wall-clock time with the flag false.
    constexpr std::int64_t kStated = kUtc + 9 * 3600;
    EXPECT_EQ(capture::ReadCaptureTime(clip), Stated(kStated));
    EXPECT_EQ(capture::ReadCaptureTime(clip, capture::VideoClock::Local), Stated(kStated));

    // Text that holds no date is passed over, and the header's UTC time counts again.
    const std::string unset = WriteVideo(folder / "IMG_0002.MOV", kUtc, kModified, "unknown");
    EXPECT_EQ(capture::ReadCaptureTime(unset), (capture::TakenTime{kUtc, true}));
}

TEST_F(CaptureTime, TheExifItemOfAHeifIsFoundWhereverItsToolPutIt) {
    const std::pair<const char*, HeifLayout> layouts[] = {
        {"libheif.heic", HeifLayout::Libheif},
        {"exiftool.heic", HeifLayout::ExifTool},
        {"apple.heic", HeifLayout::Apple},
        {"item-data.heic", HeifLayout::ItemData},
        {"two-extents.heic", HeifLayout::TwoExtents},
    };
    for (const auto& [name, layout] : layouts) {
        const std::string photo = WriteHeif(
            folder / name,
            {{kOriginalKey, "2004:01:23 10:23:34"}, {"Exif.Photo.SubSecTimeOriginal", "5"}},
            kModified, layout);
        EXPECT_EQ(capture::ReadCaptureTime(photo), Stated(kTaken, 500000000)) << name;
    }
    // A readable Exif item without a date yields no time either.
    const std::string none = WriteHeif(folder / "none.heic", {{"Exif.Image.Make", "Veltrane"}},
                                       kModified, HeifLayout::Apple);
    EXPECT_EQ(capture::ReadCaptureTime(none), std::nullopt);
}

// Cut anywhere before the end of its Exif item (the image data follows it), a HEIF has no time.
TEST_F(CaptureTime, ACutHeifHasNone) {
    const std::string whole =
        ReadFile(WriteHeif(folder / "whole.heic", {{kOriginalKey, "2004:01:23 10:23:34"}},
                           kModified, HeifLayout::Apple));
    const std::string cut = folder / "cut.heic";
    // Starts with an empty file and ends more than 16 bytes short of the whole, since a cut inside
    // the trailing image data could leave the Exif item complete. Adding to size, not subtracting
    // from the length, avoids unsigned wraparound.
    for (std::size_t size = 0; size + 16 < whole.size(); size += 3) {
        WriteFile(cut, whole.substr(0, size));
        EXPECT_EQ(capture::ReadCaptureTime(cut), std::nullopt) << size;
    }
}

TEST_F(CaptureTime, BrokenUnknownAndMissingFilesHaveNoneAndStaySilent) {
    const std::string broken = WriteBrokenExifPhoto(folder / "broken.jpg", kModified);
    const std::string pointer =
        WriteBrokenExifPhoto(folder / "pointer.jpg", kModified, BrokenExif::PointerOutOfBlock);
    const std::string truncated = folder / "truncated.jpg";
    // The uncut photo has a valid date, so only the cut to 40 bytes can make the result empty.
    WriteFile(truncated, ReadFile(WritePhoto(folder / "whole.jpg",
                                             {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified))
                             .substr(0, 40));
    const std::string text = WriteFile(folder / "notes.txt", "not a photo");

    // Capturing starts after the files are written, so only the reads are listened to. The checks
    // are EXPECT, not ASSERT: an early return would skip GetCapturedStderr and leave stderr
    // redirected.
    testing::internal::CaptureStderr();
    EXPECT_EQ(capture::ReadCaptureTime(broken), std::nullopt);
    EXPECT_EQ(capture::ReadCaptureTime(pointer), std::nullopt);
    EXPECT_EQ(capture::ReadCaptureTime(truncated), std::nullopt);
    EXPECT_EQ(capture::ReadCaptureTime(text), std::nullopt);
    EXPECT_EQ(capture::ReadCaptureTime(folder / "missing.jpg"), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Each place a photo's time is kept, read as the clock it states reads, whatever the zone of the
// machine: EXIF's DateTimeOriginal in IFD0 too (TIFF/EP), then XMP's times in ExifTool's order
// (an offset after them not applied, a date alone read as that date), then IPTC's.
TEST_F(CaptureTime, EveryPlaceOfAPhotosTimeIsReadAsItsClockReadsInExifToolsOrder) {
    constexpr std::int64_t kMidnight = 1074816000;  // 2004-01-23 00:00:00
    const PhotoCase cases[] = {
        {"ifd0.jpg", {{"Exif.Image.DateTimeOriginal", "2004:01:23 10:23:34"}}, Stated(kTaken)},
        {"ifd0-before-digitized.jpg",
         {{kDigitizedKey, "2004:01:23 10:24:34"},
          {"Exif.Image.DateTimeOriginal", "2004:01:23 10:23:34"}},
         Stated(kTaken)},
        {"xmp-offset.jpg", {{"Xmp.xmp.CreateDate", "2004-01-23T10:23:34-07:00"}}, Stated(kTaken)},
        {"xmp-original-first.jpg",
         {{"Xmp.xmp.CreateDate", "2004-01-23T10:24:34+09:00"},
          {"Xmp.exif.DateTimeOriginal", "2004-01-23T10:23:34"}},
         Stated(kTaken)},
        {"xmp-date-created.jpg",
         {{"Xmp.xmp.CreateDate", "2004-01-23T10:24:34"},
          {"Xmp.photoshop.DateCreated", "2004-01-23T10:23:34Z"}},
         Stated(kTaken)},
        {"xmp-date-alone.jpg", {{"Xmp.photoshop.DateCreated", "2004-01-23"}}, Stated(kMidnight)},
        {"xmp-fraction.jpg",
         {{"Xmp.xmp.CreateDate", "2004-01-23T10:23:34.25Z"}},
         Stated(kTaken, 250000000)},
        {"xmp-no-seconds.jpg",
         {{"Xmp.xmp.CreateDate", "2004-01-23T10:23+01:00"}},
         Stated(kTaken - 34)},
        {"exif-before-xmp.jpg",
         {{"Xmp.exif.DateTimeOriginal", "2004-01-23T10:24:34"},
          {kOriginalKey, "2004:01:23 10:23:34"}},
         Stated(kTaken)},
        {"iptc.jpg",
         {{"Iptc.Application2.DateCreated", "2004-01-23"},
          {"Iptc.Application2.TimeCreated", "10:23:34+09:00"}},
         Stated(kTaken)},
        {"iptc-date-alone.jpg",
         {{"Iptc.Application2.DateCreated", "2004-01-23"}},
         Stated(kMidnight)},
        {"xmp-year-alone.jpg", {{"Xmp.xmp.CreateDate", "2004"}}, std::nullopt},
    };
    for (const char* zone : {"JST-9", "PST8PDT,M3.2.0,M11.1.0", "UTC0"}) {
        const TimeZone local(zone);
        for (const PhotoCase& test : cases) {
            const std::string photo = WritePhoto(folder / test.name, test.values, kModified);
            EXPECT_EQ(capture::ReadCaptureTime(photo), test.expected)
                << test.name << " in " << zone;
        }
    }
}

// exiv2 turns a sidecar's XMP into EXIF in the machine's zone: the XMP itself is read instead.
TEST_F(CaptureTime, AnXmpSidecarIsTakenWhenItsClockSays) {
    const std::string sidecar = WriteFile(
        folder / "IMG_1.xmp",
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
        "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:exif='http://ns.adobe.com/exif/1.0/' "
        "xmp:CreateDate='2004-01-23T10:24:34-07:00' "
        "exif:DateTimeOriginal='2004-01-23T10:23:34-07:00'/></rdf:RDF></x:xmpmeta>",
        kModified);
    for (const char* zone : {"JST-9", "UTC0"}) {
        const TimeZone local(zone);
        EXPECT_EQ(capture::ReadCaptureTime(sidecar), Stated(kTaken)) << zone;
    }
}

// A GIF's XMP, which exiv2 does not read, as ExifTool writes it: an application extension holding
// the packet whole, then its "magic trailer".
TEST_F(CaptureTime, AGifIsTakenWhenItsXmpSays) {
    std::string trailer(1, '\x01');
    for (int i = 255; i >= 0; --i) {
        trailer += static_cast<char>(i);
    }
    trailer += '\0';
    const auto gif = [&](const std::string& packet) {
        return std::string("GIF89a\x01\0\x01\0\0\0\0", 13) + "\x21\xff\x0bXMP DataXMP" + packet +
               trailer + ';';
    };
    const std::string packet =
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
        "rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
        "xmp:CreateDate='2004-01-23T10:23:34+09:00'/></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
    EXPECT_EQ(capture::ReadCaptureTime(WriteFile(folder / "shot.gif", gif(packet), kModified)),
              Stated(kTaken));
    const std::string unended = packet.substr(0, packet.size() - 20);
    EXPECT_EQ(capture::ReadCaptureTime(WriteFile(folder / "cut.gif", gif(unended), kModified)),
              std::nullopt);
}

// A CRW's time stamp counts the camera's clock from 1970 as if it were UTC: it names the file as
// the camera showed it in every zone (exiv2 reads it in the machine's).
TEST_F(CaptureTime, ACanonCrwIsTakenWhenItsCameraShowedInEveryZone) {
    const std::string raw = WriteCrw(folder / "CanonRaw.crw", kTaken, kModified);
    const std::string unset = WriteCrw(folder / "unset.crw", 0, kModified);
    for (const char* zone : {"JST-9", "PST8PDT,M3.2.0,M11.1.0", "UTC0"}) {
        const TimeZone local(zone);
        EXPECT_EQ(capture::ReadCaptureTime(raw), Stated(kTaken)) << zone;
        EXPECT_EQ(capture::ReadCaptureTime(unset), std::nullopt) << zone;
    }
}

// exiv2 throws on the broken Canon box: the movie header, read by our own reader, still names it.
TEST_F(CaptureTime, ACr3ThatExiv2CallsBrokenKeepsItsMovieHeadersTime) {
    const std::string raw = WriteBrokenCr3(folder / "IMG_1.CR3", kTaken, kModified);
    EXPECT_EQ(capture::ReadCaptureTime(raw), (capture::TakenTime{kTaken, true}));
}

// Videos made by ffmpeg in the containers cameras and editors write, each read by its own reader:
// Matroska's DateUTC and ASF's creation date are UTC; an AVI's date (INFO's ICRD as ffmpeg
// writes it, a date alone) is its clock's; a MOV made with -movflags use_metadata_tags keeps
// Apple's creation date in the user data's meta box.
TEST_F(CaptureTime, VideosOfEveryContainerAreTakenWhenTheySay) {
#ifdef _WIN32
    GTEST_SKIP() << "ffmpeg makes the videos on the build machine, not under Windows";
#endif
    constexpr std::int64_t kUtc = 1622516645;  // 2021-06-01 03:04:05 UTC
    struct VideoCase {
        const char* name;
        const char* options;
        capture::TakenTime expected;
    };
    const VideoCase cases[] = {
        {"clip.mkv", "", {kUtc, true}},
        {"clip.webm", "-c:v libvpx", {kUtc, true}},
        {"clip.wmv", "", {kUtc, true}},
        {"clip.avi", "-metadata date=2021-06-01", Stated(kUtc - 3 * 3600 - 4 * 60 - 5)},
        {"phone.mov",
         "-movflags use_metadata_tags -metadata "
         "com.apple.quicktime.creationdate=2021-06-01T12:04:05+0900",
         Stated(kUtc + 9 * 3600)},
    };
    for (const VideoCase& test : cases) {
        const std::string clip = folder / test.name;
        const std::string command =
            std::string("ffmpeg -loglevel error -y -f lavfi -i testsrc=size=32x24:rate=5 -t 0.4 ") +
            "-metadata creation_time=2021-06-01T03:04:05Z " + test.options + " '" + clip + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(capture::ReadCaptureTime(clip), test.expected) << test.name;
    }
}

// An AVCHD camera's MTS: BDAV packets (a 4-byte time code, then 0x47), the H.264 user data's
// "MDPM" block holding its clock's date and time in decimal digits, a zone byte before them.
TEST_F(CaptureTime, AnAvchdStreamIsTakenWhenItsCameraShowed) {
    const std::string mark("\x17\xee\x8c\x60\xf8\x4d\x11\xd9\x8c\xd6\x08\x00\x20\x0c\x9a\x66MDPM",
                           20);
    const auto stream = [&](const std::string& entries) {
        std::string packets;
        for (int i = 0; i < 4; ++i) {
            packets += std::string(4, '\0') + '\x47' + std::string(187, '\xff');
        }
        return packets.substr(0, 300) + mark + entries + packets.substr(300);
    };
    const std::pair<const char*, std::string> cases[] = {
        {"00000.MTS", std::string("\x02\x18\x02\x20\x04\x01\x19\x23\x10\x23\x34", 11)},
        {"broken.MTS", std::string("\x02\x18\x02\x20\x04\x13\x19\x23\x10\x23\x34", 11)},
        {"no-time.MTS", std::string("\x01\x18\x02\x20\x04\x01", 6)},
    };
    EXPECT_EQ(capture::ReadCaptureTime(
                  WriteFile(folder / cases[0].first, stream(cases[0].second), kModified)),
              Stated(kTaken));
    for (const auto& [name, entries] : {cases[1], cases[2]}) {
        EXPECT_EQ(capture::ReadCaptureTime(WriteFile(folder / name, stream(entries), kModified)),
                  std::nullopt)
            << name;
    }
}

// Boxes that once kept a plan waiting for good (exiv2 spins on the first): a movie box whose
// first box claims 0xFFFFFFFF bytes, a movie header of that size, 100,000 nested boxes and as
// many tiny ones, a 64-bit size past any file. Each is read at once and has no time.
TEST_F(CaptureTime, HostileBoxesEndTheReadingAtOnce) {
    const auto box = [](const std::string& type, const std::string& payload) {
        const auto size = static_cast<std::uint32_t>(payload.size() + 8);
        return std::string{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                           static_cast<char>(size >> 8), static_cast<char>(size)} +
               type + payload;
    };
    const std::string ftyp = box("ftyp", std::string("qt  \0\0\0\0qt  ", 12));
    const std::string huge("\xff\xff\xff\xff", 4);
    std::string nested = ftyp;
    for (std::uint32_t i = 0; i < 100000; ++i) {
        const std::uint32_t size = 8 * (100000 - i);
        nested += std::string{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                              static_cast<char>(size >> 8), static_cast<char>(size)} +
                  "moov";
    }
    std::string tiny;
    for (int i = 0; i < 100000; ++i) {
        tiny += box("free", "");
    }
    const std::pair<const char*, std::string> files[] = {
        {"first-box.mov", ftyp + box("moov", huge + "mvhd" + std::string(200, '\0'))},
        {"header.mov",
         ftyp + box("moov", box("trak", "") + huge + "mvhd" + std::string(100, '\0'))},
        {"nested.mov", nested},
        {"tiny.mp4", ftyp + box("moov", tiny)},
        {"large.mp4", ftyp + std::string("\0\0\0\x01moov\x80\0\0\0\0\0\0\0", 16)},
    };
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(capture::ReadCaptureTime(WriteFile(folder / name, bytes, kModified)),
                  std::nullopt)
            << name;
    }
}

// An AVI's date in the forms cameras write it.
TEST(RiffDate, ReadsTheFormsCamerasWrite) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"Fri Jan 23 10:23:34 2004\n", kTaken},  {"FRI JAN 23 10:23:34 2004", kTaken},
        {"2004:01:23 10:23:34", kTaken},         {"2004/01/23 10:23:34", kTaken},
        {"2004-01-23", kTaken - 37414},          {"Fri Feb 30 10:23:34 2004", std::nullopt},
        {"Fri Jan 23 10:23 2004", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(capture::ParseRiffDate(text), expected) << text;
    }
}

TEST(CaptureTimeBuild, ThisBuildReadsCaptureTimes) {
    EXPECT_TRUE(capture::CaptureTimeAvailable());
}

}  // namespace
