// The first plan of a window, made on a thread of its own from a copy of the window's model.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "plan/DestinationChoice.h"
#include "plan/FirstPlan.h"
#include "plan/Scan.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC

std::vector<std::string> CellTexts(const MemoryListView& rows) {
    std::vector<std::string> texts;
    for (const ListRow& row : rows.Rows()) {
        for (const ListCell& cell : row.cells) {
            texts.push_back(cell.text);
        }
    }
    return texts;
}

class FirstPlan : public ::testing::Test {
protected:
    // A model as the window seeds it: a source folder whose copies go to a remembered folder.
    PlanModel Seed() {
        PlanModel seed({source.Path()});
        RememberDestination(seed, source.Path(), destination.Path());
        seed.copyMode = ChooseDestinations(seed, source.Path(), true).copyMode;
        return seed;
    }

    testing_support::TimeZone utc{"UTC0"};
    testing_support::NativePlatform native;
    TempFolder source;
    TempFolder destination;
    const PlanOptions options{.showFullPath = true};
};

TEST_F(FirstPlan, HandsBackTheSeedPlannedWithItsRows) {
    WriteFile(source / "b.jpg", "b", kNine + 60);
    WriteFile(source / "a.jpg", "a", kNine);
    const PlanModel seed = Seed();
    ASSERT_TRUE(seed.copyMode);

    PlanPass pass = StartFirstPlan(seed, {.options = options}).Take();

    ASSERT_EQ(pass.model.entries.size(), 2u);
    EXPECT_EQ(pass.model.entries[0].source, source / "a.jpg");
    EXPECT_EQ(pass.model.entries[0].destination, destination / "20040123-090000.jpg");
    EXPECT_TRUE(pass.model.entries[0].copy);
    EXPECT_EQ(pass.model.entries[1].destination, destination / "20040123-090100.jpg");
    EXPECT_EQ(pass.model.destinations.size(), seed.destinations.size());
    EXPECT_EQ(pass.model.folderMap.size(), seed.folderMap.size());
    ASSERT_EQ(pass.rows.GetCount(), 2);
    EXPECT_EQ(pass.rows.GetRow(1).entryId, pass.model.entries[1].GetID());
    EXPECT_TRUE(seed.entries.empty()) << "the caller's model is not the one planned";
}

// Plans started together from copies of one model share nothing: each gives the rows a plan
// made here gives (a thread sanitizer build reports any shared state they write).
TEST_F(FirstPlan, PlansStartedTogetherGiveTheRowsOfAPlanMadeHere) {
    for (int i = 0; i < 60; ++i) {
        const std::string name = "IMG_" + std::to_string(i) + ".jpg";
        WriteFile(source / (i % 3 == 0 ? "sub/" + name : name), name, kNine + i / 2);
    }
    WriteFile(destination / "20040123-090000.jpg", "taken", kNine);
    PlanModel here = Seed();
    MemoryListView expected;
    BuildPlan(expected, here, options);
    ASSERT_EQ(expected.GetCount(), 60);

    std::vector<PlanAhead> started;
    for (int i = 0; i < 4; ++i) {
        started.push_back(StartFirstPlan(Seed(), {.options = options}));
    }
    for (PlanAhead& plan : started) {
        const PlanPass pass = plan.Take();
        EXPECT_EQ(CellTexts(pass.rows), CellTexts(expected));
        EXPECT_EQ(pass.model.entries.size(), here.entries.size());
    }
}

// The window looks whether its first plan is made without waiting for it: once Ready says so,
// Take hands over the whole pass at once (a thread sanitizer build reports a pass read before the
// helper wrote it).
TEST_F(FirstPlan, ReadySaysWhenThePassIsMade) {
    WriteFile(source / "a.jpg", "a", kNine);
    PlanAhead plan = StartFirstPlan(Seed(), {.options = options});
    while (!plan.Ready()) {
        std::this_thread::yield();
    }
    const PlanPass pass = plan.Take();
    ASSERT_EQ(pass.rows.GetCount(), 1);
    EXPECT_EQ(pass.model.entries.size(), 1u);
}

}  // namespace
