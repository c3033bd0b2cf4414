/*
 * Checks what a model takes from its source paths, what outlives a reset, and how entries are
 * found by id. Sources, entries and exclusions go when ResetSources is called, while destinations
 * and folderMap stay. Path syntax decides which paths count as equal, so the tests that compare
 * paths set it before building the model.
 */
#include <gtest/gtest.h>

#include "plan/PlanModel.h"
#include "progress/SilentProgress.h"
#include "tests/support/ScopedPlatform.h"

namespace {

PlanModel MakeModel(const std::vector<std::string>& paths) {
    return PlanModel(paths);
}

TEST(PlanModel, TakesEachSourceOnceWhateverItsCaseUnderWindowsSyntax) {
    const testing_support::ScopedPlatform windows(sys::CodePage::ShiftJis,
                                                  sys::PathSyntax::Windows);
    // The second path equals the first when case is ignored, so it is dropped and the first
    // spelling stays.
    const PlanModel model = MakeModel({"C:\\a.jpg", "c:\\A.JPG", "C:\\b.jpg"});
    ASSERT_EQ(model.sources.size(), 2u);
    EXPECT_EQ(model.sources[0].GetPath(), "C:\\a.jpg");
    EXPECT_EQ(model.sources[1].GetPath(), "C:\\b.jpg");
    EXPECT_FALSE(model.copyMode);
    EXPECT_TRUE(model.entries.empty());
}

TEST(PlanModel, ResetSourcesKeepsWhatIsRemembered) {
    PlanModel model = MakeModel({"C:\\a.jpg"});
    const PathName& destination = FindOrAddPath(model.destinations, std::string("D:\\out"));
    // The map stores only the destination's id, so it is of use after a reset only if destinations
    // is kept as well.
    model.folderMap[PathName("C:\\")] = destination.GetID();
    model.entries.emplace_back();
    model.excluded.insert("C:\\a.jpg");

    model.ResetSources();
    EXPECT_TRUE(model.sources.empty());
    EXPECT_TRUE(model.entries.empty());
    EXPECT_TRUE(model.excluded.empty());
    EXPECT_EQ(model.destinations.size(), 1u);
    EXPECT_EQ(model.folderMap.size(), 1u);
}

TEST(PlanModel, FolderMapKeysIgnoreCaseUnderWindowsSyntaxOnly) {
    {
        // The block ends this syntax and the model built under it before the POSIX half begins;
        // keys equal under one syntax may differ under the other.
        const testing_support::ScopedPlatform windows(sys::CodePage::ShiftJis,
                                                      sys::PathSyntax::Windows);
        PlanModel model = MakeModel({});
        model.folderMap[PathName("C:\\in")] = 1;
        // This key matches the one present, so the value becomes 2 and the key keeps its first
        // spelling.
        model.folderMap[PathName("c:\\IN")] = 2;
        ASSERT_EQ(model.folderMap.size(), 1u);
        EXPECT_EQ(model.folderMap.begin()->first.GetPath(), "C:\\in");
        EXPECT_EQ(model.folderMap.begin()->second, 2);
    }
    const testing_support::ScopedPlatform posix(sys::CodePage::Utf8, sys::PathSyntax::Posix);
    PlanModel model = MakeModel({"/t/IMG.JPG", "/t/img.jpg"});
    EXPECT_EQ(model.sources.size(), 2u) << "two files on a POSIX file system";
    model.folderMap[PathName("/t/in")] = 1;
    model.folderMap[PathName("/t/IN")] = 2;
    EXPECT_EQ(model.folderMap.size(), 2u);
}

TEST(PlanModel, FindEntryByIdOrFirstFallsBackToTheFirstEntry) {
    PlanModel model = MakeModel({});
    EXPECT_EQ(model.FindEntryByIdOrFirst(1001), nullptr);
    for (int i = 0; i < 50; ++i) {
        model.entries.emplace_back().source = "file" + std::to_string(i);
    }
    for (const RenameEntry& entry : model.entries) {
        EXPECT_EQ(model.FindEntryByIdOrFirst(entry.GetID())->source, entry.source);
    }
    // Ids start at 1001, so no entry has 7 and the first one is returned.
    EXPECT_EQ(model.FindEntryByIdOrFirst(7)->source, "file0");
    // Entries put together out of order are still found.
    std::swap(model.entries[3], model.entries[40]);
    // The swap carries the id along with the source, so file3 now sits at index 40 and a search
    // relying on rising ids alone would miss it.
    EXPECT_EQ(model.FindEntryByIdOrFirst(model.entries[40].GetID())->source, "file3");
}

}  // namespace
