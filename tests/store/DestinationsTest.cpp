/*
 * Moves remembered destination folders, the source-to-destination map and camera clock shifts
 * between a PlanModel and a CSV table on disk, and checks both ends. The usual path opens a table
 * in a CKstDBMgr, fills a model with LoadDestinations, changes the model, calls SaveDestinations
 * with the same store, and then compares the file's bytes or loads the table again through a fresh
 * store. The map holds ids of entries in the model's destination list, so a path has to be in that
 * list before a folder can be mapped to it. Several tests put other programs' records, or a second
 * store on the same table, beside these records, to show that a save changes no more than its own
 * model changed.
 */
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
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::ScopedPlatform;
using testing_support::TempFolder;
using testing_support::WriteFile;

// The sources matter only to the tests that build a plan; those that just load and save use the
// empty default.
std::unique_ptr<PlanModel> MakeModel(const std::vector<std::string>& sources = {}) {
    return std::make_unique<PlanModel>(sources);
}

// Keeps the list's order, so a comparison with its result checks order and number as well as the
// paths.
std::vector<std::string> Paths(const PathList& list) {
    std::vector<std::string> paths;
    for (const PathName& path : list) {
        paths.push_back(path.GetPath());
    }
    return paths;
}

// The destination the folder map gives folder, or "" when it maps nothing.
std::string DestinationOf(const PlanModel& model, const std::string& folder) {
    // The key is compared as a PathName, so whether letter case counts depends on the path syntax
    // in force.
    const auto found = model.folderMap.find(PathName(folder));
    if (found == model.folderMap.end()) {
        return {};
    }
    // The map gives an id, not a path. An id that is in no list entry also ends as "", so callers
    // cannot tell it from a folder without a map.
    const PathName* destination = FindPathById(model.destinations, found->second);
    return destination != nullptr ? destination->GetPath() : std::string();
}

// A first use: planning meets the source folder, then a destination is chosen by browsing.
TEST(RememberedDestinations, FirstUseWritesTheTableAtSaveAndTheNextStartOffersTheDestination) {
    TempFolder temp;
    const std::string table = temp / "veltrane.csv";
    const std::string source = temp / "in";
    const std::string destination = temp / "out";
    WriteFile(source + "/photo.jpg", "jpeg");
    testing_support::MakeFolder(destination);
    // The table starts with an empty first line, which holds the place of a header. The source
    // comes first among the destinations because planning adds it as its own destination before
    // the chosen one is added.
    const std::string written = "\r\n\"DestDir\",\"" + source + "\"\r\n\"DestDir\",\"" +
                                destination + "\"\r\n\"DirMap\",\"" + source + "\",\"" +
                                destination + "\"\r\n";
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        // Opening alone puts no text into the table; the first text comes with the save.
        EXPECT_EQ(ReadFile(table), "");

        auto model = MakeModel({source});
        LoadDestinations(*model, store);
        MemoryListView view;
        // Planning a source folder that has no map yet maps it to itself, which the next check
        // relies on.
        BuildPlan(view, *model, {.depth = kFolderOnly});
        ASSERT_EQ(DestinationOf(*model, source), source);

        // FindOrAddPath returns the entry already there or a new one; its id is what the map must
        // hold, and assigning it replaces the map to the source itself.
        const int chosen = FindOrAddPath(model->destinations, destination).GetID();
        model->folderMap[PathName(source)] = chosen;
        EXPECT_EQ(SaveDestinations(*model, store), 0);
        EXPECT_EQ(ReadFile(table), written) << "a save reaches the disk at once";
        // Changes the file behind the open store's back. If the store wrote again when it ends,
        // this extra record would be lost and the check after the block would fail.
        testing_support::WriteFile(table, written + "\"Options\",\"1\"\r\n");
    }
    EXPECT_EQ(ReadFile(table), written + "\"Options\",\"1\"\r\n")
        << "the store's end writes nothing more";

    // A new store and a new model, so whatever they know of the destination came from the table.
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(table), 1);
    auto model = MakeModel({source});
    LoadDestinations(*model, store);
    EXPECT_EQ(Paths(model->destinations), (std::vector<std::string>{source, destination}));
    EXPECT_EQ(DestinationOf(*model, source), destination);

    // In copy mode the plan has to use the loaded map: the one photo in the source must be planned
    // into the chosen destination.
    model->copyMode = true;
    MemoryListView view;
    BuildPlan(view, *model, {.depth = kFolderOnly});
    ASSERT_EQ(model->entries.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the planned path begins with the destination folder.
    EXPECT_EQ(model->entries[0].destination.rfind(sys::JoinPath(destination, ""), 0), 0u);
}

// One table file and what it must become after a load and a save with no change to the model in
// between.
struct TableCase {
    const char* name;
    std::string before;  // the table file as found
    std::string after;   // the same file once loaded, saved and written back
    // Under Windows syntax, paths that differ only in letter case are one path; under Posix syntax
    // they are two.
    sys::PathSyntax syntax = sys::PathSyntax::Posix;
};

// GoogleTest finds this by the type's namespace and prints the name when a case fails, instead of
// the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

// Needs no state of its own: each case builds its folder, store and model in the test body.
class LoadThenSave : public testing::TestWithParam<TableCase> {};

// Since the model is not touched between load and save, any difference from the text before is the
// rewriting itself: duplicates merged, fields quoted, maps sorted by key.
TEST_P(LoadThenSave, RewritesTheTable) {
    // The programs' code page is UTF-8 on every platform.
    const ScopedPlatform platform(sys::CodePage::Utf8, GetParam().syntax);
    // The platform is set before anything that compares paths is made, and as the first local it
    // is also restored last.
    TempFolder temp;
    const std::string table = WriteFile(temp / "veltrane.csv", GetParam().before);
    {
        // The block ends the store before the file is read, so the comparison covers anything its
        // end might still write.
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        auto model = MakeModel();
        LoadDestinations(*model, store);
        EXPECT_EQ(SaveDestinations(*model, store), 0);
    }
    EXPECT_EQ(ReadFile(table), GetParam().after);
}

// Each text starts with a header line, mostly an empty one, which is kept as it is. For example,
// in LaterMapReplacesTheDestinationAndKeepsTheKey the second DirMap has the key c:\IN, equal to
// C:\in under Windows syntax: the entry keeps the first spelling of the key but takes the later
// destination, and /B is written as /b, the spelling of its DestDir record. Rewritten records come
// out with all fields quoted, while records that are not the program's keep their own quoting.
const TableCase tableCases[] = {
    {"DestinationsMergeIgnoringCaseUnderWindowsSyntax",
     "\r\nDestDir,C:\\Photos\r\nDestDir,c:\\PHOTOS\r\nDestDir,D:\\x\r\n",
     "\r\n\"DestDir\",\"C:\\Photos\"\r\n\"DestDir\",\"D:\\x\"\r\n", sys::PathSyntax::Windows},
    {"DestinationsInOtherLetterCaseAreTwoUnderPosixSyntax",
     "\r\nDestDir,/Photos\r\nDestDir,/PHOTOS\r\nDirMap,/in,/photos\r\n",
     "\r\n\"DestDir\",\"/Photos\"\r\n\"DestDir\",\"/PHOTOS\"\r\n\"DirMap\",\"/in\",\"/"
     "Photos\"\r\n"},
    {"LaterMapReplacesTheDestinationAndKeepsTheKey",
     "\r\nDestDir,/a\r\nDestDir,/b\r\nDirMap,C:\\in,/a\r\nDirMap,c:\\IN,/B\r\n",
     "\r\n\"DestDir\",\"/a\"\r\n\"DestDir\",\"/b\"\r\n\"DirMap\",\"C:\\in\",\"/b\"\r\n",
     sys::PathSyntax::Windows},
    {"MapIsSavedInCaseInsensitiveOrderUnderWindowsSyntax",
     "\r\nDestDir,/d\r\nDirMap,C:\\b,/d\r\nDirMap,C:\\A,/d\r\nDirMap,C:\\_x,/d\r\n",
     "\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"C:\\_x\",\"/d\"\r\n\"DirMap\",\"C:\\A\",\"/d\"\r\n"
     "\"DirMap\",\"C:\\b\",\"/d\"\r\n",
     sys::PathSyntax::Windows},
    {"MapIsSavedInByteOrderUnderPosixSyntax",
     "\r\nDestDir,/d\r\nDirMap,/b,/d\r\nDirMap,/A,/d\r\nDirMap,/_x,/d\r\n",
     "\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"/A\",\"/d\"\r\n\"DirMap\",\"/_x\",\"/d\"\r\n"
     "\"DirMap\",\"/b\",\"/d\"\r\n"},
    {"MapAboveItsDestinationFallsBackToTheFirst",
     "\r\nDirMap,/s,/d2\r\nDestDir,/d1\r\nDestDir,/d2\r\n",
     "\r\n\"DestDir\",\"/d1\"\r\n\"DestDir\",\"/d2\"\r\n\"DirMap\",\"/s\",\"/d1\"\r\n"},
    // Records of other tables are not the program's to change: they keep their bytes and places.
    {"TableNamesKeepTheirCase", "\r\ndestdir,/x\r\nDESTDIR,/y\r\ndirmap,/s,/z\r\nDestDir,/z\r\n",
     "\r\ndestdir,/x\r\nDESTDIR,/y\r\ndirmap,/s,/z\r\n\"DestDir\",\"/z\"\r\n"},
    {"OtherTablesStayInTheirPlaces", "\r\nDestDir,/z\r\nOptions,'a''b',\r\nDirMap,/s,/z\r\n",
     "\r\n\"DestDir\",\"/z\"\r\nOptions,'a''b',\r\n\"DirMap\",\"/s\",\"/z\"\r\n"},
    {"ShortRecordsArePassedOver",
     "\r\n\r\nDestDir\r\nDestDir,\"\"\r\nDirMap,/s\r\nDestDir,/d\r\nDirMap,/t,/d\r\n",
     "\r\n\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"/t\",\"/d\"\r\n"},
    {"ExtraFieldsAreIgnored", "\r\nDestDir,/d,x\r\nDirMap,/s,/d,y\r\n",
     "\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"/s\",\"/d\"\r\n"},
    {"HeaderStays", "name,path\r\nDestDir,/d\r\n", "name,path\r\n\"DestDir\",\"/d\"\r\n"},
#ifdef _WIN32
    // A table of an earlier version, whose paths were Shift-JIS (写真\表 in code page 932, the
    // last byte of 表 that of '\\'), keeps its meaning: its paths come back as the programs' UTF-8
    // and are written so; another program's record keeps its bytes.
    {"ShiftJisPathsOfAnEarlierVersionAreReadAndWrittenInUtf8",
     "\r\nDestDir,C:\\\x8e\xca\x90\x5e\\\x95\x5c\\\r\nNotes,\x95\x5c\r\n"
     "DirMap,C:\\\x95\x5c,C:\\\x8e\xca\x90\x5e\\\x95\x5c\\\r\nDestDir,D:\\caf\xc3\xa9\r\n",
     "\r\n\"DestDir\",\"C:\\写真\\表\\\"\r\nNotes,\x95\x5c\r\n\"DestDir\",\"D:\\café\"\r\n"
     "\"DirMap\",\"C:\\表\",\"C:\\写真\\表\\\"\r\n",
     sys::PathSyntax::Windows},
#else
    {"ShiftJisPathsStayBytes",
     "\r\nDestDir,C:\\\x95\x5c\\\r\nDirMap,C:\\\x95\x5c,C:\\\x95\x5c\\\r\n",
     "\r\n\"DestDir\",\"C:\\\x95\x5c\\\"\r\n\"DirMap\",\"C:\\\x95\x5c\",\"C:\\\x95\x5c\\\"\r\n"},
#endif
    // The clock shifts of camera models are the program's too; one whose shift does not read is
    // not.
    {"CameraShiftsAreKeptBesideTheDestinations",
     "\r\nDestDir,/d\r\nCameraShift,Canon EOS R6,+00:01:30\r\nOptions,x\r\n"
     "CameraShift,ILCE-7M3,-1:00:00:00\r\nCameraShift,X,soon\r\nCameraShift,,+0:00:01\r\n",
     "\r\n\"DestDir\",\"/d\"\r\n\"CameraShift\",\"Canon EOS R6\",\"+0:01:30\"\r\nOptions,x\r\n"
     "\"CameraShift\",\"ILCE-7M3\",\"-1:00:00:00\"\r\nCameraShift,X,soon\r\n"
     "CameraShift,,+0:00:01\r\n"},
    // Nothing resolves a map without destinations: no record is written, so the table stays
    // unchanged on disk.
    {"MapWithoutAnyDestinationIsNotWritten", "\r\nDirMap,/s,/d\r\n", "\r\nDirMap,/s,/d\r\n"},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Tables, LoadThenSave, testing::ValuesIn(tableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading adds to the destinations a model already has; it does not replace them.
TEST(RememberedDestinations, LoadingGivesFreshIdsAndMapsToTheLoadedEntries) {
    // Windows syntax lets the map's /B find the destination /b, and lets the lookup of /S below
    // find the key /s.
    const ScopedPlatform windows(sys::CodePage::ShiftJis, sys::PathSyntax::Windows);
    TempFolder temp;
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(
                  WriteFile(temp / "t.csv", "\r\nDestDir,/a\r\nDestDir,/b\r\nDirMap,/s,/B\r\n")),
              1);
    auto model = MakeModel();
    // An entry from before the load shifts the positions: /b is the second destination in the
    // table but has index 2 in the list, so a map that counted table rows would point to /a.
    FindOrAddPath(model->destinations, "/before");
    LoadDestinations(*model, store);
    ASSERT_EQ(Paths(model->destinations), (std::vector<std::string>{"/before", "/a", "/b"}));
    // The map tells destinations apart by id alone, so two entries with one id would make it
    // ambiguous.
    EXPECT_NE(model->destinations[1].GetID(), model->destinations[2].GetID());
    EXPECT_EQ(model->folderMap.at(PathName("/S")), model->destinations[2].GetID());
}

// A map that cannot be resolved is held back from the table until there is a destination for it.
TEST(RememberedDestinations, MapWithoutAnyDestinationSavesOnlyTheDestinationsThere) {
    TempFolder temp;
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(temp / "t.csv"), 1);
    auto model = MakeModel();
    // Id 0 with an empty destination list: there is no path that could be written for /s.
    model->folderMap[PathName("/s")] = 0;
    EXPECT_EQ(SaveDestinations(*model, store), 0);
    // No record at index 0 means the save stored nothing, not even half of the map.
    EXPECT_EQ(store.GetCurrentEngine()->GetRecord(0), nullptr);

    FindOrAddPath(model->destinations, "/d");
    EXPECT_EQ(SaveDestinations(*model, store), 0);
    // The header line is not counted as a record: index 0 is the DestDir record and index 1 the
    // map, now written with /d, the only destination there is.
    EXPECT_EQ(*store.GetCurrentEngine()->GetRecord(1), (KstRecord{"DirMap", "/s", "/d"}));
}

// The second save must find its records already in place; adding them again would leave two
// DestDir and two DirMap lines.
TEST(RememberedDestinations, SavingTwiceGivesTheSameRecords) {
    TempFolder temp;
    const std::string table = temp / "t.csv";
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        auto model = MakeModel();
        model->folderMap[PathName("/s")] = FindOrAddPath(model->destinations, "/d").GetID();
        EXPECT_EQ(SaveDestinations(*model, store), 0);
        EXPECT_EQ(SaveDestinations(*model, store), 0);
    }
    EXPECT_EQ(ReadFile(table), "\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"/s\",\"/d\"\r\n");
}

// A table named by mistake may be another program's file: its lines are not the program's.
TEST(RememberedDestinations, AnotherProgramsCsvKeepsEveryLineAsItWas) {
    TempFolder temp;
    // A mix of awkward lines: a quoted comma, quotes inside an unquoted field, a trailing empty
    // field, a line ended by a bare \n, an empty line, and a field that is one escaped quote. The
    // first line takes the header's place.
    const std::string budget =
        "Date,Amount,Note\r\n2026-01-02,\"1,234\",\r\nsay \"hi\" there,5,\n\r\n'x',\"\"\"\"\r\n";
    const std::string table = WriteFile(temp / "budget.csv", budget);
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        auto model = MakeModel();
        LoadDestinations(*model, store);
        // A new destination and map force a real write; without a change the file could stay as it
        // was without proving anything.
        model->folderMap[PathName("/s")] = FindOrAddPath(model->destinations, "/d").GetID();
        EXPECT_EQ(SaveDestinations(*model, store), 0);
    }
    // Fields and quotes come back byte for byte. The bare \n becomes \r\n like the other line
    // ends, the empty line after it stays, and the new records go to the end.
    EXPECT_EQ(ReadFile(table),
              "Date,Amount,Note\r\n2026-01-02,\"1,234\",\r\nsay \"hi\" there,5,\r\n"
              "\r\n'x',\"\"\"\"\r\n\"DestDir\",\"/d\"\r\n\"DirMap\",\"/s\",\"/d\"\r\n");
}

// Huge lines of another program: one field of 8 MiB, and a line of more fields than a record
// keeps. They are read (the remembered records after them too) and kept to their last byte.
TEST(RememberedDestinations, HugeLinesOfAnotherProgramAreReadAndKeptWhole) {
    TempFolder temp;
    // 8 << 20 is 8,388,608 characters, plus the two quotes around them.
    const std::string longField = "\"" + std::string(std::size_t{8} << 20, 'x') + "\"";
    std::string manyFields;
    // Each turn adds a field and a comma, so the line is 400,000 bytes long and has 200,001
    // fields, the last one empty.
    for (int i = 0; i < 200000; ++i) {
        manyFields += "f,";
    }
    // The remembered records stand after the huge lines, so they are found only if reading goes on
    // past both.
    const std::string text = "h\r\n" + longField + "\r\n" + manyFields + "\r\n" +
                             "\"DestDir\",\"/d\"\r\n\"DirMap\",\"/s\",\"/d\"\r\n";
    const std::string table = WriteFile(temp / "t.csv", text);
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(table), 1);
        auto model = MakeModel();
        LoadDestinations(*model, store);
        EXPECT_EQ(DestinationOf(*model, "/s"), "/d");
        // The change makes the save write the table anew, so the huge lines have to pass through
        // the writer as well as the reader.
        model->folderMap[PathName("/t")] = FindOrAddPath(model->destinations, "/e").GetID();
        EXPECT_EQ(SaveDestinations(*model, store), 0);
    }
    // The new DestDir goes after the last one and before the maps, not to the end of the file; the
    // maps follow in key order, /s before /t.
    EXPECT_EQ(ReadFile(table), "h\r\n" + longField + "\r\n" + manyFields + "\r\n" +
                                   "\"DestDir\",\"/d\"\r\n\"DestDir\",\"/e\"\r\n"
                                   "\"DirMap\",\"/s\",\"/d\"\r\n\"DirMap\",\"/t\",\"/e\"\r\n");
}

// Two users of one table, each with what it loaded: what each changed reaches the table, and
// what one only loaded never undoes what the other changed.
TEST(RememberedDestinations, ASaveKeepsWhatAnotherSaverChangedMeanwhile) {
    TempFolder temp;
    const std::string table =
        WriteFile(temp / "t.csv", "\r\nDestDir,/x\r\nDirMap,/kept,/x\r\nDirMap,/both,/x\r\n");
    CKstDBMgr first;
    CKstDBMgr second;
    ASSERT_EQ(first.OpenDatabase(table), 1);
    ASSERT_EQ(second.OpenDatabase(table), 1);
    auto firstModel = MakeModel();
    auto secondModel = MakeModel();
    // Both load before either changes anything, so each starts from the same three records and the
    // first saver's view is out of date once the second has saved.
    LoadDestinations(*firstModel, first);
    LoadDestinations(*secondModel, second);

    // The first saver never touches /kept, so its own old value /x must not come back over /k.
    secondModel->folderMap[PathName("/kept")] =
        FindOrAddPath(secondModel->destinations, "/k").GetID();
    // Both savers change /both, here to /b2 and later to /b1.
    secondModel->folderMap[PathName("/both")] =
        FindOrAddPath(secondModel->destinations, "/b2").GetID();
    secondModel->folderMap[PathName("/second")] =
        FindOrAddPath(secondModel->destinations, "/x").GetID();
    ASSERT_EQ(SaveDestinations(*secondModel, second), 0);

    // This model still has what it loaded: it knows nothing of /k, /b2 or /second when it saves.
    firstModel->folderMap[PathName("/both")] =
        FindOrAddPath(firstModel->destinations, "/b1").GetID();
    firstModel->folderMap[PathName("/first")] =
        FindOrAddPath(firstModel->destinations, "/f").GetID();
    ASSERT_EQ(SaveDestinations(*firstModel, first), 0);
    // Saving again without a change of its own leaves the other's changes alone too.
    ASSERT_EQ(SaveDestinations(*secondModel, second), 0);

    // A third store shows what is in the table itself, apart from what the two savers hold in
    // memory.
    CKstDBMgr after;
    ASSERT_EQ(after.OpenDatabase(table), 1);
    auto model = MakeModel();
    LoadDestinations(*model, after);
    // The order follows the saves: /x from the start, /k and /b2 from the second saver, then /b1
    // and /f from the first. /b2 stays in the list though no map leads to it any more.
    EXPECT_EQ(Paths(model->destinations),
              (std::vector<std::string>{"/x", "/k", "/b2", "/b1", "/f"}));
    EXPECT_EQ(DestinationOf(*model, "/kept"), "/k");
    EXPECT_EQ(DestinationOf(*model, "/both"), "/b1") << "the later change of one key wins";
    EXPECT_EQ(DestinationOf(*model, "/first"), "/f");
    EXPECT_EQ(DestinationOf(*model, "/second"), "/x");
}

// The clock shifts two users of one table remember and forget reach it, each model's alone.
TEST(RememberedDestinations, CameraShiftsOfTwoSaversAreMergedByModel) {
    TempFolder temp;
    // Three kinds of change are tried on these records: old is forgotten by one saver, both is
    // changed by the two of them, and a new model is added.
    const std::string table =
        WriteFile(temp / "t.csv",
                  "\r\nDestDir,/x\r\nCameraShift,old,+0:00:05\r\nCameraShift,both,+0:00:01\r\n");
    CKstDBMgr first;
    CKstDBMgr second;
    ASSERT_EQ(first.OpenDatabase(table), 1);
    ASSERT_EQ(second.OpenDatabase(table), 1);
    auto firstModel = MakeModel();
    auto secondModel = MakeModel();
    LoadDestinations(*firstModel, first);
    LoadDestinations(*secondModel, second);
    // The model holds shifts in seconds: +0:00:05 is read as 5.
    EXPECT_EQ(firstModel->cameraShifts.at("old"), 5);

    // 90 seconds, which the table writes as +0:01:30.
    secondModel->cameraShifts["Canon EOS R6"] = 90;
    secondModel->cameraShifts["both"] = 2;
    ASSERT_EQ(SaveDestinations(*secondModel, second), 0);
    firstModel->cameraShifts["both"] = 3;
    // Forgetting is a change too: the save has to take the record out of the table, not just leave
    // it unwritten.
    firstModel->cameraShifts.erase("old");
    ASSERT_EQ(SaveDestinations(*firstModel, first), 0);
    // The second saver loaded old and never forgot it, and its value for both was 2. This save has
    // no new change, so it must neither bring old back nor put 2 over the later 3.
    ASSERT_EQ(SaveDestinations(*secondModel, second), 0);

    CKstDBMgr after;
    ASSERT_EQ(after.OpenDatabase(table), 1);
    auto model = MakeModel();
    LoadDestinations(*model, after);
    EXPECT_EQ(model->cameraShifts,
              (decltype(model->cameraShifts){{"Canon EOS R6", 90}, {"both", 3}}));
    // Merging the shifts leaves the destinations alone.
    EXPECT_EQ(Paths(model->destinations), (std::vector<std::string>{"/x"}));
}

// A table that cannot be read at save time is not written over, and the failure is reported.
TEST(RememberedDestinations, ASaveThatCannotReadTheTableAgainFailsAndWritesNothing) {
    TempFolder temp;
    const std::string table = WriteFile(temp / "t.csv", "\r\nDestDir,/x\r\n");
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(table), 1);
    auto model = MakeModel();
    LoadDestinations(*model, store);
    // Gives the save something to write, so that success could not mean merely that nothing had
    // changed.
    FindOrAddPath(model->destinations, "/y");
    // A folder with something in it takes the table's place: it cannot be read as a file, nor
    // replaced by renaming a file over it.
    std::filesystem::remove(table);
    testing_support::MakeFolder(table + "/inside");
    EXPECT_NE(SaveDestinations(*model, store), 0);
    // The folder inside is still there, so the save did not clear the path to make room for a new
    // table.
    EXPECT_TRUE(std::filesystem::is_directory(table + "/inside"));
}

TEST(RememberedDestinations, WithoutADatabaseNothingIsLoadedOrStored) {
    TempFolder temp;
    // The store refuses this name: OpenDatabase returns 0 instead of 1 and leaves the manager
    // without a database.
    const std::string refused = temp / "veltrane.kst";
    {
        CKstDBMgr store;
        EXPECT_EQ(store.OpenDatabase(refused), 0);
        auto model = MakeModel();
        LoadDestinations(*model, store);
        EXPECT_TRUE(model->destinations.empty());
        // The model does have something to save, so the 0 below comes from the missing database
        // and not from an empty model.
        model->folderMap[PathName("/s")] = FindOrAddPath(model->destinations, "/d").GetID();
        EXPECT_EQ(SaveDestinations(*model, store), 0)
            << "without a database there is nothing to save";
    }
    EXPECT_FALSE(Exists(refused));
    // Checks the whole folder, so a temporary or side file left under another name would be
    // noticed too.
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

}  // namespace
