#include "store/Destinations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "sys/PathSyntax.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

std::unique_ptr<PlanModel> MakeModel(const std::vector<std::string>& sources = {}) {
    return std::make_unique<PlanModel>(std::make_unique<ui::SilentProgress>(), sources);
}

std::vector<std::string> Paths(const PathList& list) {
    std::vector<std::string> paths;
    for (const PathName& path : list) {
        paths.push_back(path.GetPath());
    }
    return paths;
}

// The destination the folder map gives folder, or "" when it maps nothing.
std::string DestinationOf(const PlanModel& model, const std::string& folder) {
    const auto found = model.folderMap.find(PathName(folder));
    if (found == model.folderMap.end()) {
        return {};
    }
    const PathName* destination = FindPathById(model.destinations, found->second);
    return destination != nullptr ? destination->GetPath() : std::string();
}

// A first use: planning meets the source folder, then a destination is chosen by browsing.
TEST(RememberedDestinations, FirstUseWritesTheTableAtExitAndTheNextStartOffersTheDestination) {
    TempFolder temp;
    const std::string table = temp / "veltrane.csv";
    const std::string source = temp / "in";
    const std::string destination = temp / "out";
    WriteFile(source + "/photo.jpg", "jpeg");
    testing_support::MakeFolder(destination);
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        EXPECT_EQ(ReadFile(table), "");

        auto model = MakeModel({source});
        LoadDestinations(*model, store);
        MemoryListView view;
        BuildPlan(view, *model, false, 1, false);
        ASSERT_EQ(DestinationOf(*model, source), source);

        const int chosen = FindOrAddPath(model->destinations, destination).GetID();
        model->folderMap[PathName(source)] = chosen;
        SaveDestinations(*model, store);
        EXPECT_EQ(ReadFile(table), "") << "nothing is written before the store goes";
    }
    EXPECT_EQ(ReadFile(table),
              "\r\n"
              "\"DestDir\",\"" +
                  source +
                  "\"\r\n"
                  "\"DestDir\",\"" +
                  destination +
                  "\"\r\n"
                  "\"DirMap\",\"" +
                  source + "\",\"" + destination + "\"\r\n");

    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(table), 1);
    auto model = MakeModel({source});
    LoadDestinations(*model, store);
    EXPECT_EQ(Paths(model->destinations), (std::vector<std::string>{source, destination}));
    EXPECT_EQ(DestinationOf(*model, source), destination);

    model->copyMode = true;
    MemoryListView view;
    BuildPlan(view, *model, false, 1, false);
    ASSERT_EQ(model->entries.size(), 1u);
    EXPECT_EQ(model->entries[0].destination.rfind(sys::JoinPath(destination, ""), 0), 0u);
}

struct TableCase {
    const char* name;
    std::string before;  // the table file as found
    std::string after;   // the same file once loaded, saved and written back
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadThenSave : public testing::TestWithParam<TableCase> {};

TEST_P(LoadThenSave, RewritesTheTable) {
    TempFolder temp;
    const std::string table = WriteFile(temp / "veltrane.csv", GetParam().before);
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        auto model = MakeModel();
        LoadDestinations(*model, store);
        SaveDestinations(*model, store);
    }
    EXPECT_EQ(ReadFile(table), GetParam().after);
}

const TableCase tableCases[] = {
    {"DestinationsMergeIgnoringCase",
     "\r\nDestDir,C:\\Photos\r\nDestDir,c:\\PHOTOS\r\nDestDir,D:\\x\r\n",
     "\r\n\"DestDir\",\"C:\\Photos\"\r\n\"DestDir\",\"D:\\x\"\r\n"},
    {"LaterMapReplacesTheDestinationAndKeepsTheKey",
     "\r\nDestDir,/a\r\nDestDir,/b\r\nDirMap,C:\\in,/a\r\nDirMap,c:\\IN,/B\r\n",
     "\r\n\"DestDir\",\"/a\"\r\n\"DestDir\",\"/b\"\r\n\"DirMap\",\"C:\\in\",\"/b\"\r\n"},
    {"MapIsSavedInCaseInsensitiveOrder",
     "\r\nDestDir,/d\r\nDirMap,C:\\b,/d\r\nDirMap,C:\\A,/d\r\nDirMap,C:\\_x,/d\r\n",
     "\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"C:\\_x\",\"/d\"\r\n\"DirMap\",\"C:\\A\",\"/d\"\r\n"
     "\"DirMap\",\"C:\\b\",\"/d\"\r\n"},
    {"MapAboveItsDestinationFallsBackToTheFirst",
     "\r\nDirMap,/s,/d2\r\nDestDir,/d1\r\nDestDir,/d2\r\n",
     "\r\n\"DestDir\",\"/d1\"\r\n\"DestDir\",\"/d2\"\r\n\"DirMap\",\"/s\",\"/d1\"\r\n"},
    {"TableNamesKeepTheirCase", "\r\ndestdir,/x\r\nDESTDIR,/y\r\ndirmap,/s,/z\r\nDestDir,/z\r\n",
     "\r\n\"DestDir\",\"/z\"\r\n"},
    {"OtherTablesArePassedOver", "\r\nOptions,1\r\nDestDir,/z\r\n", "\r\n\"DestDir\",\"/z\"\r\n"},
    {"ShortRecordsArePassedOver",
     "\r\n\r\nDestDir\r\nDestDir,\"\"\r\nDirMap,/s\r\nDestDir,/d\r\nDirMap,/t,/d\r\n",
     "\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"/t\",\"/d\"\r\n"},
    {"ExtraFieldsAreIgnored", "\r\nDestDir,/d,x\r\nDirMap,/s,/d,y\r\n",
     "\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"/s\",\"/d\"\r\n"},
    {"HeaderStays", "name,path\r\nDestDir,/d\r\n", "\"name\",\"path\"\r\n\"DestDir\",\"/d\"\r\n"},
    {"ShiftJisPathsStayBytes",
     "\r\nDestDir,C:\\\x95\x5c\\\r\nDirMap,C:\\\x95\x5c,C:\\\x95\x5c\\\r\n",
     "\r\n\"DestDir\",\"C:\\\x95\x5c\\\"\r\n\"DirMap\",\"C:\\\x95\x5c\",\"C:\\\x95\x5c\\\"\r\n"},
    // Nothing resolves a map without destinations: no record is written, so the table stays
    // unchanged on disk.
    {"MapWithoutAnyDestinationIsNotWritten", "\r\nDirMap,/s,/d\r\n", "\r\nDirMap,/s,/d\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Tables, LoadThenSave, testing::ValuesIn(tableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RememberedDestinations, LoadingGivesFreshIdsAndMapsToTheLoadedEntries) {
    TempFolder temp;
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(
                  WriteFile(temp / "t.csv", "\r\nDestDir,/a\r\nDestDir,/b\r\nDirMap,/s,/B\r\n")),
              1);
    auto model = MakeModel();
    FindOrAddPath(model->destinations, "/before");
    LoadDestinations(*model, store);
    ASSERT_EQ(Paths(model->destinations), (std::vector<std::string>{"/before", "/a", "/b"}));
    EXPECT_NE(model->destinations[1].GetID(), model->destinations[2].GetID());
    EXPECT_EQ(model->folderMap.at(PathName("/S")), model->destinations[2].GetID());
}

TEST(RememberedDestinations, MapWithoutAnyDestinationSavesOnlyTheDestinationsThere) {
    TempFolder temp;
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(temp / "t.csv"), 1);
    auto model = MakeModel();
    model->folderMap[PathName("/s")] = 0;
    SaveDestinations(*model, store);
    EXPECT_EQ(store.GetCurrentEngine()->GetRecord(0), nullptr);

    FindOrAddPath(model->destinations, "/d");
    SaveDestinations(*model, store);
    EXPECT_EQ(*store.GetCurrentEngine()->GetRecord(1), (KstRecord{"DirMap", "/s", "/d"}));
}

TEST(RememberedDestinations, SavingTwiceGivesTheSameRecords) {
    TempFolder temp;
    const std::string table = temp / "t.csv";
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        auto model = MakeModel();
        model->folderMap[PathName("/s")] = FindOrAddPath(model->destinations, "/d").GetID();
        SaveDestinations(*model, store);
        SaveDestinations(*model, store);
    }
    EXPECT_EQ(ReadFile(table), "\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"/s\",\"/d\"\r\n");
}

TEST(RememberedDestinations, WithoutADatabaseNothingIsLoadedOrStored) {
    TempFolder temp;
    const std::string refused = temp / "veltrane.kst";
    {
        CKstDBMgr store;
        EXPECT_EQ(store.OpenDatabase(refused), 0);
        auto model = MakeModel();
        LoadDestinations(*model, store);
        EXPECT_TRUE(model->destinations.empty());
        model->folderMap[PathName("/s")] = FindOrAddPath(model->destinations, "/d").GetID();
        SaveDestinations(*model, store);
    }
    EXPECT_FALSE(Exists(refused));
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

}  // namespace
