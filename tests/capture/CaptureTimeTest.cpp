#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "capture/CaptureTime.h"
#include "tests/support/TempFolder.h"
#include "tests/support/photos/Photos.h"

namespace {

using namespace testing_support;

constexpr std::int64_t kTaken = 1074853414;       // 2004-01-23 10:23:34 UTC
constexpr std::int64_t kDigitized = kTaken + 60;  // a minute later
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
    std::optional<std::int64_t> expected;
};

TEST_F(CaptureTime, TakenBeforeDigitizedAndNothingWithoutEither) {
    const PhotoCase cases[] = {
        {"original.jpg", {{kOriginalKey, "2004:01:23 10:23:34"}}, kTaken},
        {"digitized.jpg", {{kDigitizedKey, "2004:01:23 10:24:34"}}, kDigitized},
        {"both.jpg",
         {{kDigitizedKey, "2004:01:23 10:24:34"}, {kOriginalKey, "2004:01:23 10:23:34"}},
         kTaken},
        {"unset.jpg",
         {{kOriginalKey, "0000:00:00 00:00:00"}, {kDigitizedKey, "2004:01:23 10:24:34"}},
         kDigitized},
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
              kTaken);
    EXPECT_EQ(capture::ReadCaptureTime(WriteVideo(folder / "clip.mp4", kTaken, kModified)), kTaken);
}

TEST_F(CaptureTime, BrokenUnknownAndMissingFilesHaveNoneAndStaySilent) {
    const std::string broken = WriteBrokenExifPhoto(folder / "broken.jpg", kModified);
    const std::string pointer =
        WriteBrokenExifPhoto(folder / "pointer.jpg", kModified, BrokenExif::PointerOutOfBlock);
    const std::string truncated = folder / "truncated.jpg";
    WriteFile(truncated, ReadFile(WritePhoto(folder / "whole.jpg",
                                             {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified))
                             .substr(0, 40));
    const std::string text = WriteFile(folder / "notes.txt", "not a photo");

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
