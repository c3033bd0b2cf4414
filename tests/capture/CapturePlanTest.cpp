#include <gtest/gtest.h>

#include <cstdio>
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
        model = std::make_unique<PlanModel>(std::make_unique<ui::SilentProgress>(),
                                            std::vector<std::string>{photos.Path()});
        model->copyMode = copyMode;
        if (copyMode) {
            model->folderMap[PathName(photos.Path())] =
                FindOrAddPath(model->destinations, PathName(destination)).GetID();
        }
        BuildPlan(view, *model, {.timeSource = source});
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

TEST_F(CapturePlan, TheStatedWallClockTimeIsTheNameInAnyZone) {
    for (const char* zone : {"JST-9", "PST8PDT", "UTC0"}) {
        const TimeZone local(zone);
        WritePhoto(photos / "IMG_1.jpg", {{kOriginalKey, "2004:07:23 10:23:34"}}, kModified);
        Build(TimeSource::Capture);
        EXPECT_EQ(Shown(), std::vector<std::string>{"20040723-102334.jpg"}) << zone;
    }
}

TEST_F(CapturePlan, AFileAlreadyThereIsStillKnownByItsSizeAndModificationTime) {
    TempFolder destination;
    const std::string photo =
        WritePhoto(photos / "IMG_1.jpg", {{kOriginalKey, "2004:01:23 10:23:34"}}, kModified);
    WriteFile(destination / "20040123-102334.jpg", ReadFile(photo), kModified);
    WriteFile(destination / "20040123-102334_a.jpg", ReadFile(photo), kModified + 1);

    Build(TimeSource::Capture, true, destination.Path());
    ASSERT_EQ(view.Rows().size(), 1u);
    EXPECT_EQ(view.Rows()[0].cells[1].text, "  ＝  ");
    EXPECT_TRUE(model->entries.empty());

    // Another modification time is another file: the copy takes the next free name.
    SetModifiedTime(photo, kModified + 2);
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
