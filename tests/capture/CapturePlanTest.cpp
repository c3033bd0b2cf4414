#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"
#include "tests/support/photos/Photos.h"

namespace {

using namespace testing_support;

constexpr std::int64_t kModified = 1262304000;  // 2010-01-01 00:00:00 UTC
const char* const kOriginalKey = "Exif.Photo.DateTimeOriginal";
const char* const kDigitizedKey = "Exif.Photo.DateTimeDigitized";
const char* const kMark = " (更新日時)";

class CapturePlan : public ::testing::Test {
protected:
    void Build(TimeSource source, bool copyMode = false, const std::string& destination = {}) {
        Build({.timeSource = source}, copyMode, destination);
    }

    void Build(const PlanOptions& options, bool copyMode = false,
               const std::string& destination = {}) {
        model = std::make_unique<PlanModel>(std::vector<std::string>{photos.Path()});
        model->copyMode = copyMode;
        if (copyMode) {
            model->folderMap[PathName(photos.Path())] =
                FindOrAddPath(model->destinations, PathName(destination)).GetID();
        }
        BuildPlan(view, *model, options);
    }

    // The new name each source is shown with, by the source's file name.
    std::map<std::string, std::string> ShownBySource() const {
        std::map<std::string, std::string> names;
        for (const ListRow& row : view.Rows()) {
            if (row.cells.size() > 2) {
                names[row.cells[0].text.substr(photos.Path().size() + 1)] = row.cells[2].text;
            }
        }
        return names;
    }

    // The new names the rows show, in row order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const ListRow& row : view.Rows()) {
            names.push_back(row.cells.size() > 2 ? row.cells[2].text : row.cells[0].text);
        }
        return names;
    }

    TimeZone utc{"UTC0"};
    NativePlatform native;
    TempFolder photos;
    MemoryListView view;
    std::unique_ptr<PlanModel> model;
};

TEST_F(CapturePlan, NamesComeFromWhenPhotosWereTakenAndTheRestSayTheyFellBack) {
    WritePhoto(photos / "IMG_2.jpg", {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified);
    WritePhoto(photos / "IMG_1.jpg", {{kDigitizedKey, "2003:05:01 08:00:00"}}, kModified + 1);
    WritePhoto(photos / "IMG_3.jpg", {}, kModified + 2);
    WriteBrokenExifPhoto(photos / "IMG_4.jpg", kModified + 3);
    WriteFile(photos / "notes.txt", "text", kModified + 4);

    Build(TimeSource::Capture);
    // Ordered by the time each name comes from: the photo taken first leads.
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "20030501-080000.jpg",
                           "20040123-102334.jpg",
                           std::string("20100101-000002.jpg") + kMark,
                           std::string("20100101-000003.jpg") + kMark,
                           std::string("20100101-000004.txt") + kMark,
                       }));
    ASSERT_EQ(model->entries.size(), 5u);  // the broken block stopped nothing
    EXPECT_EQ(model->entries[2].destination, photos / "20100101-000002.jpg");  // no mark in it

    Build(TimeSource::Modified);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"20100101-000000.jpg", "20100101-000001.jpg",
                                                 "20100101-000002.jpg", "20100101-000003.jpg",
                                                 "20100101-000004.txt"}));
}

// Among them the hour Los Angeles skipped, a reset camera clock and an old scan, which lie before
// 1970 in UTC east of it.
TEST_F(CapturePlan, TheStatedWallClockTimeIsTheNameInAnyZone) {
    const std::pair<const char*, const char*> taken[] = {
        {"2004:07:23 10:23:34", "20040723-102334.jpg"},
        {"2021:03:14 02:30:00", "20210314-023000.jpg"},
        {"1970:01:01 00:00:00", "19700101-000000.jpg"},
        {"1965:07:01 12:00:00", "19650701-120000.jpg"},
    };
    for (const char* zone : {"JST-9", "PST8PDT,M3.2.0,M11.1.0", "UTC0"}) {
        const TimeZone local(zone);
        for (const auto& [stated, name] : taken) {
            WritePhoto(photos / "IMG_1.jpg", {{kOriginalKey, stated}}, kModified);
            Build(TimeSource::Capture);
            EXPECT_EQ(Shown(), std::vector<std::string>{name}) << stated << " in " << zone;
        }
    }
}

// A photo's capture time orders it among modification times read in the local zone.
TEST_F(CapturePlan, StatedTimesAndModificationTimesOrderAsTheLocalClockReadsThem) {
    const TimeZone tokyo("JST-9");
    WriteFile(photos / "notes.txt", "text", kModified);  // 2010-01-01 09:00:00 in Tokyo
    WritePhoto(photos / "IMG_1.jpg", {{kOriginalKey, "2010:01:01 08:30:00"}}, kModified);
    Build(TimeSource::Capture);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"20100101-083000.jpg",
                                                 std::string("20100101-090000.txt") + kMark}));
}

// A RAW without readable metadata beside its JPEG: the JPEG's capture time names both, and no
// row says its name came from a modification time, as none did.
TEST_F(CapturePlan, APairIsNamedAfterTheCaptureTimeOfTheMemberThatHasOne) {
    WriteFile(photos / "IMG_4.NEF", "no metadata", kModified);
    WritePhoto(photos / "IMG_4.JPG", {{kOriginalKey, "2011:05:06 07:08:09"}}, kModified + 60);
    WriteFile(photos / "IMG_4.xmp", "<x:xmpmeta/>", kModified + 120);
    WritePhoto(photos / "IMG_1.jpg", {{kOriginalKey, "2011:01:01 00:00:00"}}, kModified + 180);

    Build(TimeSource::Capture);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"20110101-000000.jpg", "20110506-070809.JPG",
                                                 "20110506-070809.NEF", "20110506-070809.xmp"}));

    // When no member has one, the earliest modification time names the unit and every row says so.
    WritePhoto(photos / "IMG_4.JPG", {}, kModified + 60);
    Build(TimeSource::Capture);
    EXPECT_EQ(ShownBySource(), (std::map<std::string, std::string>{
                                   {"IMG_1.jpg", "20110101-000000.jpg"},
                                   {"IMG_4.JPG", std::string("20100101-000000.JPG") + kMark},
                                   {"IMG_4.NEF", std::string("20100101-000000.NEF") + kMark},
                                   {"IMG_4.xmp", std::string("20100101-000000.xmp") + kMark}}));
}

// Shots of one second take X, X_a, X_b in the order of the fractions they state, then by name.
TEST_F(CapturePlan, ABurstIsNamedInShotOrder) {
    const std::pair<const char*, const char*> shots[] = {
        {"a.jpg", "9"}, {"b.jpg", "45"}, {"c.jpg", "5"}, {"d.jpg", ""}, {"e.jpg", "450"}};
    for (int i = 0; const auto& [name, fraction] : shots) {
        ExifValues values = {{kOriginalKey, "2012:03:04 05:06:07"}};
        if (*fraction != '\0') {
            values.emplace_back("Exif.Photo.SubSecTimeOriginal", fraction);
        }
        WritePhoto(photos / name, values, kModified - ++i);  // modified the other way round
    }
    Build(TimeSource::Capture);
    EXPECT_EQ(ShownBySource(),
              (std::map<std::string, std::string>{{"d.jpg", "20120304-050607.jpg"},
                                                  {"b.jpg", "20120304-050607_a.jpg"},
                                                  {"e.jpg", "20120304-050607_b.jpg"},
                                                  {"c.jpg", "20120304-050607_c.jpg"},
                                                  {"a.jpg", "20120304-050607_d.jpg"}}));
}

// A phone's photo and the video taken with it keep one base name; --no-pairs parts them.
TEST_F(CapturePlan, ALivePhotoKeepsOneBaseName) {
    const TimeZone tokyo("JST-9");
    WritePhoto(photos / "IMG_0001.JPG", {{kOriginalKey, "2021:06:01 12:04:06"}}, kModified);
    WriteVideo(photos / "IMG_0001.MOV", 0, kModified, "2021-06-01T12:04:05+0900");
    Build(TimeSource::Capture);
    EXPECT_EQ(ShownBySource(),
              (std::map<std::string, std::string>{{"IMG_0001.JPG", "20210601-120406.JPG"},
                                                  {"IMG_0001.MOV", "20210601-120406.MOV"}}));

    Build({.timeSource = TimeSource::Capture, .pairs = false});
    EXPECT_EQ(ShownBySource(),
              (std::map<std::string, std::string>{{"IMG_0001.JPG", "20210601-120406.JPG"},
                                                  {"IMG_0001.MOV", "20210601-120405.MOV"}}));
}

// A phone's video is named after the local time it states; a camera's, after its header read as
// UTC (shown in the local zone) or, when asked, as the camera's local clock.
TEST_F(CapturePlan, VideosAreNamedAfterTheLocalTimeTheyStateOrAsTheHeaderIsRead) {
    const TimeZone losAngeles("PST8PDT,M3.2.0,M11.1.0");
    constexpr std::int64_t kUtc = 1622516645;  // 2021-06-01 03:04:05 UTC
    WriteVideo(photos / "phone.mov", kUtc, kModified, "2021-06-01T12:04:05+0900");
    WriteVideo(photos / "camera.mp4", kUtc, kModified);

    Build(TimeSource::Capture);
    EXPECT_EQ(ShownBySource(),
              (std::map<std::string, std::string>{{"phone.mov", "20210601-120405.mov"},
                                                  {"camera.mp4", "20210531-200405.mp4"}}));

    Build({.timeSource = TimeSource::Capture, .videoTime = VideoTime::Local});
    EXPECT_EQ(ShownBySource(),
              (std::map<std::string, std::string>{{"phone.mov", "20210601-120405.mov"},
                                                  {"camera.mp4", "20210601-030405.mp4"}}));
}

// Japanese names reach every reader as the system spells them: on Windows in the code page's
// bytes, where the second byte of 表 and of ソ is that of '\'.
TEST_F(CapturePlan, PhotosAndVideosWithJapaneseNamesAreNamedAfterWhenTheyWereTaken) {
    WritePhoto(photos / "写真.jpg", {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified);
    WriteHeif(photos / "表.heic", {{kOriginalKey, "2005:02:03 04:05:06"}}, kModified,
              HeifLayout::Libheif);
    WriteTiff(photos / "ソ.tif", {{kOriginalKey, "2006:03:04 05:06:07"}}, kModified);
    WriteVideo(photos / "動画.mov", 0, kModified, "2021-06-01T12:04:05+0900");
    Build(TimeSource::Capture);
    EXPECT_EQ(ShownBySource(),
              (std::map<std::string, std::string>{{"写真.jpg", "20040123-102334.jpg"},
                                                  {"表.heic", "20050203-040506.heic"},
                                                  {"ソ.tif", "20060304-050607.tif"},
                                                  {"動画.mov", "20210601-120405.mov"}}));
}

TEST_F(CapturePlan, AFileAlreadyThereIsKnownByItsStatusOrItsBytes) {
    TempFolder destination;
    const std::string photo =
        WritePhoto(photos / "IMG_1.jpg", {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified);
    WriteFile(destination / "20040123-102334.jpg", ReadFile(photo), kModified);
    WriteFile(destination / "20040123-102334_a.jpg", ReadFile(photo), kModified + 1);

    Build(TimeSource::Capture, true, destination.Path());
    ASSERT_EQ(view.Rows().size(), 1u);
    EXPECT_EQ(view.Rows()[0].cells[1].text, "  ＝  ");
    EXPECT_TRUE(model->entries.empty());

    // Another modification time with the same bytes is the same photo, there already.
    SetModifiedTime(photo, kModified + 2);
    Build(TimeSource::Capture, true, destination.Path());
    ASSERT_EQ(view.Rows().size(), 1u);
    EXPECT_EQ(view.Rows()[0].cells[1].text, "  ＝  ");
    EXPECT_TRUE(model->entries.empty());

    // Other bytes are another photo: the copy takes the next free name.
    WriteFile(photo, ReadFile(photo) + "more", kModified + 2);
    Build(TimeSource::Capture, true, destination.Path());
    EXPECT_EQ(Shown(), std::vector<std::string>{"20040123-102334_b.jpg"});
}

TEST_F(CapturePlan, ManyPhotosReadTogetherEachGetTheirOwnTime) {
    constexpr int kCount = 300;  // enough for the reading to be shared out between threads
    std::vector<std::string> expected;
    for (int i = 0; i < kCount; ++i) {
        char taken[32];
        std::snprintf(taken, sizeof taken, "2004:01:23 10:%02d:%02d", i / 60, i % 60);
        char name[32];
        std::snprintf(name, sizeof name, "20040123-10%02d%02d.jpg", i / 60, i % 60);
        // Modification times run the other way, so that a missed read shows in the order.
        WritePhoto(photos / ("IMG_" + std::to_string(i) + ".jpg"), {{kOriginalKey, taken}},
                   kModified - i);
        expected.push_back(name);
    }
    Build(TimeSource::Capture);
    EXPECT_EQ(Shown(), expected);
}

}  // namespace

// XMP sidecars that bind the same namespace to different prefixes, as old and new Adobe tools do,
// read on several threads: exiv2's XMP parser fails now and then when two such packets are parsed
// at once, and the file then fell back to its modification time. The plan is the same each time.
TEST_F(CapturePlan, AFolderOfXmpFilesPlansTheSameOnEveryRun) {
    const std::string oldStyle =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
        "xmlns:xap='http://ns.adobe.com/xap/1.0/' xmlns:wine='http://example.com/wine/1.0/' "
        "xap:CreateDate='2003-04-03T10:00:00' wine:Color='red'/></rdf:RDF></x:xmpmeta>";
    const std::string newStyle =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
        "xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
        "xmp:CreateDate='2005-09-07T15:07:40-07:00'/></rdf:RDF></x:xmpmeta>";
    constexpr int kPairs = 200;  // enough files for the pass to read them on several threads
    std::map<std::string, std::string> expected;
    for (int i = 0; i < kPairs; ++i) {
        const std::string number = std::to_string(1000 + i);
        WriteFile(photos / ("old" + number + ".xmp"), oldStyle, kModified);
        WriteFile(photos / ("new" + number + ".xmp"), newStyle, kModified);
    }
    constexpr int kRuns = 50;
    std::map<std::string, int> takenFrom;  // the times the names came from, over every run
    for (int run = 0; run < kRuns; ++run) {
        Build({.timeSource = TimeSource::Capture, .pairs = false});
        for (const auto& [source, shown] : ShownBySource()) {
            ++takenFrom[source.substr(0, 3) + " " + shown.substr(0, 15) +
                        (shown.find(kMark) == std::string::npos ? "" : kMark)];
        }
    }
    // The clock time as written, whatever offset follows it.
    EXPECT_EQ(takenFrom, (std::map<std::string, int>{{"new 20050907-150740", kRuns * kPairs},
                                                     {"old 20030403-100000", kRuns * kPairs}}));
}
