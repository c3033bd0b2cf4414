/*
 * Checks how capture::ReadCaptureTime turns the metadata of photos and videos into a time, or into
 * nothing when there is none to use. Each test writes small files with chosen metadata into a
 * temporary folder, reads them back and compares the result with an optional TakenTime. Times
 * stated as wall-clock text are expected as the seconds that text would have in UTC, with the flag
 * false; times from a video header read as UTC carry true. The fixture sets the zone to UTC while
 * a test runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "capture/CaptureTime.h"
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

TEST(CaptureTimeBuild, ThisBuildReadsCaptureTimes) {
    EXPECT_TRUE(capture::CaptureTimeAvailable());
}

}  // namespace
