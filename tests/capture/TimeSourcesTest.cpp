#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "sys/PathSyntax.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"
#include "tests/support/photos/Photos.h"

namespace {

using namespace testing_support;

constexpr std::int64_t kModified = 1262304000;  // 2010-01-01 00:00:00 UTC
constexpr std::int64_t kMay18 = 1716044400;     // 2024-05-18 15:00:00 UTC
const char* const kOriginalKey = "Exif.Photo.DateTimeOriginal";
const std::string kModifiedMark = " (更新日時)";
const std::string kNameMark = " (ファイル名の日時)";
const std::string kTakeoutMark = " (Takeoutの撮影日時)";

// Takeout's JSON for a photo taken at 2024-05-18 10:11:12 UTC.
const std::string kTakeoutJson = R"({
  "title": "photo.jpg",
  "creationTime": {"timestamp": "1716100000", "formatted": "19 May 2024, 06:26:40 UTC"},
  "photoTakenTime": {"timestamp": "1716027072", "formatted": "18 May 2024, 10:11:12 UTC"},
  "geoData": {"latitude": 0.0, "longitude": 0.0}
})";
const std::string kAlbum = "Takeout/Google Photos/Trip 2024/";

class TimeSources : public ::testing::Test {
protected:
    void Build(TimeSource source, const ClockShifts& shifts = {}) {
        model = std::make_unique<PlanModel>(std::vector<std::string>{files.Path()});
        BuildPlan(view, *model, {.timeSource = source, .shifts = shifts});
    }

    // The new name each file is shown with, by its path below the folder.
    std::map<std::string, std::string> Shown() const {
        std::map<std::string, std::string> names;
        for (const ListRow& row : view.Rows()) {
            // Keyed the same on every system: its separators written '/'.
            std::string source = row.cells[0].text.substr(files.Path().size() + 1);
            std::replace(source.begin(), source.end(), sys::PathSeparator(), '/');
            names[source] = row.cells.size() > 2 ? row.cells[2].text : row.cells[0].text;
        }
        return names;
    }

    NativePlatform native;
    TempFolder files;
    MemoryListView view;
    std::unique_ptr<PlanModel> model;
};

// Each source of a file's time and the order they are preferred in: the capture time, Takeout's,
// the file name's, the modification time; each in a folder of its own, so that none takes
// another's name. A name states the local wall clock but a Pixel's, which states UTC; Takeout's
// time is UTC, named in the local zone.
TEST_F(TimeSources, EachSourceInItsOrderOfPreferenceInThreeZones) {
    WritePhoto(files / "exif/IMG_20240518_101112.jpg", {{kOriginalKey, "2004:01:23 10:23:34"}},
               kModified);
    WriteFile(files / "android/IMG_20240518_101112.jpg", "no metadata", kModified);
    WriteFile(files / "pixel/PXL_20240518_101112345.jpg", "no metadata", kModified);
    WriteFile(files / "whatsapp/IMG-20240518-WA0001.jpg", "no metadata", kModified);
    WriteFile(files / "whatsapp/VID-20240518-WA0003.mp4", "no metadata", kMay18);
    WriteFile(files / "screenshot/Screenshot 2024-05-18 at 10.11.12.png", "png", kModified);
    WriteFile(files / "signal/signal-2024-05-18-101112.jpg", "no metadata", kModified);
    WriteFile(files / "nodate/IMG_20241345_101112.jpg", "no metadata", kModified);
    WriteFile(files / "ours/20240518-101112.jpg", "no metadata", kModified);
    WriteFile(files / (kAlbum + "photo.jpg"), "no metadata", kModified);
    WriteFile(files / (kAlbum + "photo.jpg.json"), kTakeoutJson, kModified);
    WriteFile(files / (kAlbum + "IMG_20240101_000000.jpg"), "no metadata", kModified);
    std::string aSecondLater = kTakeoutJson;
    aSecondLater.replace(aSecondLater.find("1716027072"), 10, "1716027073");
    WriteFile(files / (kAlbum + "IMG_20240101_000000.jpg.supplemental-metadata.json"), aSecondLater,
              kModified);
    WritePhoto(files / (kAlbum + "exif.jpg"), {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified);
    WriteFile(files / (kAlbum + "exif.jpg.supplemental-metad.json"), kTakeoutJson, kModified);
    WriteFile(files / "broken/photo.jpg", "no metadata", kModified);
    WriteFile(files / "broken/photo.jpg.json", kTakeoutJson.substr(0, 80), kModified + 1);
    WriteFile(files / "foreign/photo.jpg", "no metadata", kModified);
    WriteFile(files / "foreign/photo.jpg.json", R"({"title": "photo.jpg"})", kModified + 1);

    struct Zone {
        const char* zone;
        std::string modified;  // the stamp of kModified there
        std::string utcNamed;  // of 2024-05-18 10:11:12 UTC
        std::string may18;     // of the WhatsApp video: its modification time's, on the named day
    };
    const Zone zones[] = {
        {"UTC0", "20100101-000000", "20240518-101112", "20240518-150000"},
        {"JST-9", "20100101-090000", "20240518-191112", "20240518-000000"},  // the 19th there
        // Without summer time, which the Windows run time reads from no rule of a TZ variable.
        {"EST5", "20091231-190000", "20240518-051112", "20240518-100000"},
    };
    for (const Zone& z : zones) {
        const TimeZone local(z.zone);
        Build(TimeSource::Capture);
        const std::string album = kAlbum;
        const std::string next = z.utcNamed.substr(0, 14) + "3";  // a second later
        EXPECT_EQ(
            Shown(),
            (std::map<std::string, std::string>{
                {"exif/IMG_20240518_101112.jpg", "20040123-102334.jpg"},
                {"android/IMG_20240518_101112.jpg", "20240518-101112.jpg" + kNameMark},
                {"pixel/PXL_20240518_101112345.jpg", z.utcNamed + ".jpg" + kNameMark},
                {"whatsapp/IMG-20240518-WA0001.jpg", "20240518-000000.jpg" + kNameMark},
                {"whatsapp/VID-20240518-WA0003.mp4", z.may18 + ".mp4" + kNameMark},
                {"screenshot/Screenshot 2024-05-18 at 10.11.12.png",
                 "20240518-101112.png" + kNameMark},
                {"signal/signal-2024-05-18-101112.jpg", "20240518-101112.jpg" + kNameMark},
                {"nodate/IMG_20241345_101112.jpg", z.modified + ".jpg" + kModifiedMark},
                {"ours/20240518-101112.jpg", "20240518-101112.jpg" + kModifiedMark},
                {album + "photo.jpg", z.utcNamed + ".jpg" + kTakeoutMark},
                {album + "photo.jpg.json", z.utcNamed + ".jpg.json" + kTakeoutMark},
                {album + "IMG_20240101_000000.jpg", next + ".jpg" + kTakeoutMark},
                {album + "IMG_20240101_000000.jpg.supplemental-metadata.json",
                 next + ".jpg.supplemental-metadata.json" + kTakeoutMark},
                {album + "exif.jpg", "20040123-102334.jpg"},
                {album + "exif.jpg.supplemental-metad.json",
                 "20040123-102334.jpg.supplemental-metad.json"},
                {"broken/photo.jpg", z.modified + ".jpg" + kModifiedMark},
                {"broken/photo.jpg.json", z.modified.substr(0, 14) + "1.json" + kModifiedMark},
                {"foreign/photo.jpg", z.modified + ".jpg" + kModifiedMark},
                {"foreign/photo.jpg.json", z.modified.substr(0, 14) + "1.json" + kModifiedMark},
            }))
            << z.zone;
    }
}

// Without capture times a photo's own metadata is not read, but its name and Takeout's JSON
// still say more than its modification time; every time is then read on the local wall clock.
TEST_F(TimeSources, AModificationTimePlanTakesNamesAndTakeoutToo) {
    const TimeZone tokyo("JST-9");
    WritePhoto(files / "IMG_1.jpg", {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified);
    WriteFile(files / "IMG-20240518-WA0001.jpg", "no metadata", kModified);
    WriteFile(files / "photo.jpg", "no metadata", kModified + 60);
    WriteFile(files / "photo.jpg.json", kTakeoutJson, kModified);
    Build(TimeSource::Modified);
    EXPECT_EQ(Shown(), (std::map<std::string, std::string>{
                           {"IMG_1.jpg", "20100101-090000.jpg"},
                           {"IMG-20240518-WA0001.jpg", "20240518-000000.jpg" + kNameMark},
                           {"photo.jpg", "20240518-191112.jpg" + kTakeoutMark},
                           {"photo.jpg.json", "20240518-191112.jpg.json" + kTakeoutMark},
                       }));
    // In time order, the wall-clock times of names among the modification time's.
    ASSERT_EQ(view.Rows().size(), 4u);
    EXPECT_EQ(view.Rows()[0].cells[2].text, "20100101-090000.jpg");
    EXPECT_EQ(view.Rows()[1].cells[2].text, "20240518-000000.jpg" + kNameMark);
}

}  // namespace

namespace {

const char* const kModelKey = "Exif.Image.Model";

// The shift for every file is added to each; a camera's to its own photos besides; the row says
// by how much, and a time the shift takes past year 9999 is refused with a row that says so.
TEST_F(TimeSources, ShiftsForTheRunAndForACameraModel) {
    const TimeZone tokyo("JST-9");
    WritePhoto(files / "canon.jpg",
               {{kOriginalKey, "2019:01:01 00:00:00"}, {kModelKey, "Canon EOS R6"}}, kModified);
    WritePhoto(files / "sony.jpg", {{kOriginalKey, "2024:05:18 10:11:12"}, {kModelKey, "ILCE-7M3"}},
               kModified);
    WriteFile(files / "notes.txt", "text", kModified);
    WritePhoto(files / "late.jpg",
               {{kOriginalKey, "9999:12:31 23:00:00"}, {kModelKey, "Canon EOS R6"}}, kModified);

    const std::string kRefused =
        "  は時刻補正 +5:01:01:30 で名前にできる年 (1年から9999年) "
        "の外に出るためリネームできません。";
    ClockShifts shifts;
    shifts.everyFile = 3600;
    shifts.models = {{"Canon EOS R6", 5 * 86400 + 90}};
    Build(TimeSource::Capture, shifts);
    EXPECT_EQ(Shown(),
              (std::map<std::string, std::string>{
                  {"canon.jpg", "20190106-010130.jpg (時刻補正 +5:01:01:30)"},
                  {"sony.jpg", "20240518-111112.jpg (時刻補正 +1:00:00)"},
                  {"notes.txt", "20100101-100000.txt" + kModifiedMark + " (時刻補正 +1:00:00)"},
                  {"late.jpg" + kRefused, files / "late.jpg" + kRefused},
              }));
    EXPECT_EQ(model->cameraModels, (std::vector<std::string>{"Canon EOS R6", "ILCE-7M3"}));
    // The entries hold the shifted names, without their marks.
    ASSERT_EQ(model->entries.size(), 3u);
    EXPECT_EQ(model->entries[0].destination, files / "20100101-100000.txt");

    // A shift back for a modification-time plan: no camera, the run's alone.
    shifts.everyFile = -86400;
    Build(TimeSource::Modified, shifts);
    EXPECT_EQ(Shown().at("notes.txt"), "20091231-090000.txt (時刻補正 -1:00:00:00)");
}

}  // namespace

namespace {

// A trip from New York to Tokyo: videos, whose movie headers hold UTC, are named in the zone of
// the photos taken within an hour of them, which state it by their offset or by their GPS time;
// a video far from every such photo, in the local zone.
TEST_F(TimeSources, AVideoBetweenPhotosTakenAbroadIsNamedInTheirZone) {
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    WritePhoto(files / "IMG_1.jpg",
               {{kOriginalKey, "2024:05:18 10:00:00"}, {"Exif.Photo.OffsetTimeOriginal", "+09:00"}},
               kModified);
    WritePhoto(files / "IMG_2.jpg",
               {{kOriginalKey, "2024:05:18 14:00:00"},
                {"Exif.GPSInfo.GPSDateStamp", "2024:05:18"},
                {"Exif.GPSInfo.GPSTimeStamp", "4/1 59/1 58/1"}},
               kModified);
    WriteVideo(files / "MVI_1.mp4", 1715995800, kModified);  // 2024-05-18 01:30:00 UTC
    WriteVideo(files / "MVI_2.mp4", 1716008400, kModified);  // 05:00:00 UTC
    WriteVideo(files / "MVI_3.mp4", 1716163200, kModified);  // 2024-05-20 00:00:00 UTC

    Build(TimeSource::Capture);
    EXPECT_EQ(Shown(), (std::map<std::string, std::string>{
                           {"IMG_1.jpg", "20240518-100000.jpg"},
                           {"IMG_2.jpg", "20240518-140000.jpg"},
                           {"MVI_1.mp4", "20240518-103000.mp4 (近くの写真と同じ UTC+09:00)"},
                           {"MVI_2.mp4", "20240518-140000.mp4 (近くの写真と同じ UTC+09:00)"},
                           {"MVI_3.mp4", "20240519-200000.mp4"},
                       }));
    // In the order of the wall clocks the names show.
    ASSERT_EQ(view.Rows().size(), 5u);
    EXPECT_EQ(view.Rows()[0].cells[2].text, "20240518-100000.jpg");

    // Read as the camera's local clock, the header is its own name, as before.
    model = std::make_unique<PlanModel>(std::vector<std::string>{files.Path()});
    BuildPlan(view, *model, {.timeSource = TimeSource::Capture, .videoTime = VideoTime::Local});
    EXPECT_EQ(Shown().at("MVI_1.mp4"), "20240518-013000.mp4");

    // A shift moves the video with its zone.
    ClockShifts shifts;
    shifts.everyFile = 60;
    Build(TimeSource::Capture, shifts);
    EXPECT_EQ(Shown().at("MVI_1.mp4"),
              "20240518-103100.mp4 (近くの写真と同じ UTC+09:00) (時刻補正 +0:01:00)");
}

}  // namespace

namespace {

// A video made by ffmpeg, created at created (UTC, "2024-05-18T01:30:00Z"), with options.
std::string WriteFfmpegVideo(const std::string& path, const std::string& created,
                             const std::string& options) {
    const std::string command =
        "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=32x24:rate=5 -t 0.4 -metadata "
        "creation_time=" +
        created + " " + options + " '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

// A video takes the zone of the photos its own camera or phone took within the hour, where the
// files name their models: back in New York, a phone's photo from abroad (+09:00, 01:00 UTC) and a
// camera's whose clock says home (-04:00, 01:40 UTC), each video nearer the other device's photo.
// A video of another model keeps the local zone; one that names no model, or among photos that
// name none, takes the nearest photo's.
TEST_F(TimeSources, AVideoTakesTheZoneOfItsOwnCamerasPhotos) {
#ifdef _WIN32
    GTEST_SKIP() << "ffmpeg makes the videos on the build machine, not under Windows";
#endif
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    const auto photo = [&](const std::string& path, const char* taken, const char* offset,
                           const char* model) {
        ExifValues values{{kOriginalKey, taken}, {"Exif.Photo.OffsetTimeOriginal", offset}};
        if (model != nullptr) {
            values.emplace_back(kModelKey, model);
        }
        WritePhoto(path, values, kModified);
    };
    const char* const early = "2024-05-18T00:50:00Z";  // 10 minutes before the phone's photo
    const char* const late = "2024-05-18T01:30:00Z";   // 10 minutes before the camera's
    const std::string near = " (近くの写真と同じ UTC";
    struct VideoCase {
        const char* folder;
        bool photosNamed;
        const char* created;
        std::string options;
        std::string expected;
    };
    const VideoCase cases[] = {
        // Apple's key, kept by ffmpeg in the user data's meta atom.
        {"phone", true, late,
         "-movflags use_metadata_tags -metadata 'com.apple.quicktime.model=iPhone 12'",
         "20240518-103000.mov" + near + "+09:00)"},
        // A QuickTime camera's ©mod atom.
        {"camera", true, early, "-metadata 'model=Canon EOS R6'",
         "20240517-205000.mov" + near + "-04:00)"},
        {"other", true, late, "-metadata 'model=Pixel 8'", "20240517-213000.mov"},
        {"unnamed", true, late, "", "20240517-213000.mov" + near + "-04:00)"},
        {"unnamedPhotos", false, late, "-metadata 'model=iPhone 12'",
         "20240517-213000.mov" + near + "-04:00)"},
    };
    // Each case a plan of its own: the photos of one are near the videos of all.
    for (const VideoCase& test : cases) {
        const std::string folder = files / test.folder;
        photo(folder + "/IMG_1.jpg", "2024:05:18 10:00:00", "+09:00",
              test.photosNamed ? "iPhone 12" : nullptr);
        photo(folder + "/IMG_2.jpg", "2024:05:17 21:40:00", "-04:00",
              test.photosNamed ? "Canon EOS R6" : nullptr);
        WriteFfmpegVideo(folder + "/MVI_1.mov", test.created, test.options);
        model = std::make_unique<PlanModel>(std::vector<std::string>{folder});
        BuildPlan(view, *model, {.timeSource = TimeSource::Capture});
        EXPECT_EQ(Shown().at(std::string(test.folder) + "/MVI_1.mov"), test.expected)
            << test.folder;
    }

    // A camera's shift moves its videos too, and a video's model is among the plan's cameras.
    ClockShifts shifts;
    shifts.models = {{"Canon EOS R6", 60}, {"Pixel 8", 120}};
    model =
        std::make_unique<PlanModel>(std::vector<std::string>{files / "camera", files / "other"});
    BuildPlan(view, *model, {.timeSource = TimeSource::Capture, .shifts = shifts});
    EXPECT_EQ(Shown().at("camera/MVI_1.mov"),
              "20240517-205100.mov" + near + "-04:00) (時刻補正 +0:01:00)");
    EXPECT_NE(std::find(model->cameraModels.begin(), model->cameraModels.end(), "Pixel 8"),
              model->cameraModels.end());
    EXPECT_EQ(Shown().at("other/MVI_1.mov"), "20240517-213200.mov (時刻補正 +0:02:00)");
}

}  // namespace

namespace {

// A JSON follows only the photo of its own folder: given as files from two folders, a photo and
// another folder's JSON of its name stay apart, each renamed where it lies.
TEST_F(TimeSources, TakeoutsJsonFollowsOnlyThePhotoBesideIt) {
    const TimeZone utc("UTC0");
    const std::string photo = WriteFile(files / "a/photo.jpg", "no metadata", kModified);
    const std::string json = WriteFile(files / "b/photo.jpg.json", kTakeoutJson, kModified + 1);
    model = std::make_unique<PlanModel>(std::vector<std::string>{photo, json});
    BuildPlan(view, *model, {.timeSource = TimeSource::Capture});
    ASSERT_EQ(model->entries.size(), 2u);
    EXPECT_EQ(model->entries[0].destination, files / "a/20100101-000000.jpg");
    EXPECT_EQ(model->entries[1].destination, files / "b/20100101-000001.json");
}

}  // namespace

namespace {

// The files of a RAW+JPEG pair take the name of the one whose time says most: a capture time
// before another's name date, a name date before another's modification time. Each row's mark
// says where the name's time came from: the JPEG's capture time marks no row.
TEST_F(TimeSources, APairIsNamedByTheTimeThatSaysMost) {
    const TimeZone utc("UTC0");
    WritePhoto(files / "a/IMG_20240518_101112.JPG", {{kOriginalKey, "2025:01:02 03:04:05"}},
               kModified);
    WriteFile(files / "a/IMG_20240518_101112.CR2", "raw without metadata", kModified);
    WriteFile(files / "b/IMG_20240518_101112.JPG", "no metadata", kModified);
    WriteFile(files / "b/IMG_20240518_101112.CR2", "raw without metadata", kModified);
    Build(TimeSource::Capture);
    const auto shown = Shown();
    EXPECT_EQ(shown.at("a/IMG_20240518_101112.JPG"), "20250102-030405.JPG");
    EXPECT_EQ(shown.at("a/IMG_20240518_101112.CR2"), "20250102-030405.CR2");
    EXPECT_EQ(shown.at("b/IMG_20240518_101112.JPG"), "20240518-101112.JPG" + kNameMark);
    EXPECT_EQ(shown.at("b/IMG_20240518_101112.CR2"), "20240518-101112.CR2" + kNameMark);
}

}  // namespace
