// Runs into date folders and their undos: the folders are made by the run alone, recorded with
// their identities, and removed by the undo only while they are the run's own and empty again; a
// journal naming other folders as made is refused. Real files in temporary folders.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/NamePattern.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "run/Execute.h"
#include "run/JournalFormat.h"
#include "run/JournalUndo.h"
#include "run/RunJournal.h"
#include "sys/FileSystem.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC
constexpr std::int64_t kNextDay = kNine + 86400;

struct FolderRunCase {
    const char* name;
    bool copy;
    DateFolders folders;
    // Below the base (the destination, or the sources' folder): the folders the run makes.
    std::vector<std::string> made;
    const char* pattern = "";  // a folder pattern in the date folders' place, when given
};

const FolderRunCase kFolderRuns[] = {
    {"CopiesIntoYearMonthDay",
     true,
     DateFolders::YearMonthDay,
     {"2004/01", "2004/01/23", "2004/01/24"}},
    {"RenamesIntoYearMonthDay",
     false,
     DateFolders::YearMonthDay,
     {"2004/01", "2004/01/23", "2004/01/24"}},
    {"CopiesIntoDates", true, DateFolders::Date, {"2004-01-23", "2004-01-24"}},
    {"RenamesIntoYears", false, DateFolders::Year, {}},
    {"CopiesIntoAPatternsFolders",
     true,
     DateFolders::None,
     {"2004/trip-0123", "2004/trip-0124"},
     "{yyyy}/trip-{mm}{dd}"},
    {"RenamesIntoAPatternsFolders",
     false,
     DateFolders::None,
     {"2004/01", "2004/01/d23", "2004/01/d24"},
     "{yyyy}/{mm}/d{dd}"},
};

// The plan's options for c: numbers, and c's date folders or folder pattern.
PlanOptions OptionsOf(const FolderRunCase& c, NameFormat format) {
    PlanOptions options{.depth = kAllSubfolders,
                        .naming = {.format = format, .folders = c.folders}};
    if (*c.pattern != '\0') {
        options.naming.folderPattern = ParseFolderPattern(c.pattern).pattern;
    }
    return options;
}

void PrintTo(const FolderRunCase& c, std::ostream* out) {
    *out << c.name;
}

class DateFolderRun : public ::testing::TestWithParam<FolderRunCase> {
protected:
    DateFolderRun() {
        testing_support::MakeFolder(photos / "in");
        testing_support::MakeFolder(photos / "out");
        WriteFile(photos / "in/a.jpg", "a", kNine);
        WriteFile(photos / "in/b.jpg", "b", kNine);
        WriteFile(photos / "in/c.jpg", "c", kNextDay);
        model = std::make_unique<PlanModel>(std::vector<std::string>{photos / "in"});
        if (GetParam().copy) {
            model->folderMap[PathName(photos / "in")] =
                FindOrAddPath(model->destinations, photos / "out").GetID();
            model->copyMode = true;
        }
    }

    std::string Base() const { return photos / (GetParam().copy ? "out" : "in"); }

    testing_support::TimeZone utc{"UTC0"};
    testing_support::NativePlatform native;
    TempFolder data;
    TempFolder photos;
    std::unique_ptr<PlanModel> model;
};

// A folder another program made before the run ("2004") is the run's to use, never to remove; a
// file or a folder put into one the run made keeps it.
TEST_P(DateFolderRun, TheUndoPutsEveryFileBackAndRemovesOnlyItsOwnEmptyFolders) {
    const FolderRunCase& c = GetParam();
    testing_support::MakeFolder(Base() + "/2004");
    MemoryListView view;
    BuildPlan(view, *model, OptionsOf(c, NameFormat::Number));
    ASSERT_EQ(model->entries.size(), 3u);
    for (const std::string& folder : c.made) {
        EXPECT_FALSE(Exists(Base() + "/" + folder)) << "a plan makes no folder: " << folder;
    }

    RunJournal journal(data.Path() + "/");
    const RunCounts counts = ExecutePlan(*model, view, NoProgress(), journal);
    ASSERT_EQ(counts.failures, 0);
    ASSERT_EQ(counts.successes, 3);
    const auto contents = ReadJournal(journal.Path());
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->made.size(), c.made.size());
    for (std::size_t i = 0; i < c.made.size(); ++i) {
        EXPECT_EQ(contents->made[i].path, photos / ((c.copy ? "out/" : "in/") + c.made[i]));
        EXPECT_EQ(contents->made[i].identity, sys::IdentityOf(contents->made[i].path));
    }

    // Another program's file in the first folder made, and its folder in the last.
    const std::string strangersFile =
        c.made.empty() ? "" : Base() + "/" + c.made.front() + "/x.txt";
    const std::string strangersFolder =
        c.made.empty() ? "" : Base() + "/" + c.made.back() + "/mine";
    if (!c.made.empty()) {
        WriteFile(strangersFile, "theirs", kNine);
        testing_support::MakeFolder(strangersFolder);
    }

    const UndoReport report = UndoRun(journal.Path());
    EXPECT_FALSE(report.malformed) << report.outside;
    EXPECT_EQ(report.failures, 0);
    EXPECT_EQ(ReadFile(photos / "in/a.jpg"), "a");
    EXPECT_EQ(ReadFile(photos / "in/b.jpg"), "b");
    EXPECT_EQ(ReadFile(photos / "in/c.jpg"), "c");
    EXPECT_TRUE(Exists(Base() + "/2004")) << "another program's folder stays";
    for (const std::string& folder : c.made) {
        const std::string path = Base() + "/" + folder;
        const bool holdsSomething =
            strangersFile.starts_with(path + "/") || strangersFolder.starts_with(path + "/");
        EXPECT_EQ(Exists(path), holdsSomething) << folder;
    }
    if (!c.made.empty()) {
        EXPECT_EQ(ReadFile(strangersFile), "theirs");
        EXPECT_TRUE(Exists(strangersFolder));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DateFolderRun, ::testing::ValuesIn(kFolderRuns),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// A link put where a date folder goes, between the plan and the run, would lead the files
// elsewhere: the run puts none through it.
TEST_P(DateFolderRun, PutsNoFileThroughALinkInADateFoldersPlace) {
    const FolderRunCase& c = GetParam();
    if (c.made.empty()) {
        GTEST_SKIP() << "makes no folder";
    }
    MemoryListView view;
    BuildPlan(view, *model, OptionsOf(c, NameFormat::Stamp));
    ASSERT_EQ(model->entries.size(), 3u);
    TempFolder elsewhere;
    const std::string first = Base() + "/" + c.made.front();
    // The first folder the run makes, below the year another program made.
    testing_support::MakeFolder(Base() + "/2004");
    ASSERT_EQ(::symlink(elsewhere.Path().c_str(), first.c_str()), 0);

    RunJournal journal(data.Path() + "/");
    const RunCounts counts = ExecutePlan(*model, view, NoProgress(), journal);
    EXPECT_GE(counts.failures, 2);
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path(), error)) << "nothing went through";
    (void)UndoRun(journal.Path());
    EXPECT_EQ(ReadFile(photos / "in/a.jpg"), "a");
    EXPECT_EQ(ReadFile(photos / "in/b.jpg"), "b");
    EXPECT_EQ(ReadFile(photos / "in/c.jpg"), "c");
}
#endif

// What a journal says the run made must be a date folder on the way to one of its files; one that
// is not, or a rename into another folder than a date folder of its own, is refused whole.
struct MadeCase {
    const char* name;
    const char* made;         // below the destination; empty: none
    const char* renamedInto;  // below the sources' folder: the rename's new folder
    bool refused;
    const char* pattern = "";  // the folder pattern the journal records; empty: none
};

const MadeCase kMade[] = {
    {"TheRunsDateFolder", "2004", "2004", false},
    {"AFolderNoFileWentTo", "2005", "2004", true},
    {"AFolderOfTheUser", "backup", "2004", true},
    {"ARenameIntoAnotherSubfolder", "", "backup", true},
    {"ARenameIntoADateFolderBelowAnother", "", "backup/2004", true},
    {"ARenameIntoAFolderOfTheRecordedPattern", "", "trip-2004/Canon", false,
     "trip-{yyyy}/{camera}"},
    {"ARenameIntoAFolderOfAnotherShape", "", "trip-x/Canon", true, "trip-{yyyy}/{camera}"},
    {"ARenameIntoAFolderBelowThePatterns", "", "trip-2004/Canon/x", true, "trip-{yyyy}/{camera}"},
    {"ARenameIntoAPatternsFolderNoLineRecords", "", "trip-2004", true},
    {"ARenameIntoTheFolderOfAPatternThatCannotBe", "", "trip-2004", true, "trip-{yyyy}/.."},
};

void PrintTo(const MadeCase& c, std::ostream* out) {
    *out << c.name;
}

class MadeFolders : public ::testing::TestWithParam<MadeCase> {};

TEST_P(MadeFolders, AreAcceptedOnlyWhereTheRunPutsFiles) {
    const MadeCase& c = GetParam();
    TempFolder data;
    TempFolder photos;
    testing_support::MakeFolder(photos / "in");
    testing_support::MakeFolder(photos / "out");
    testing_support::MakeFolder(photos / "out/2004");
    testing_support::MakeFolder(photos / "out/2005");
    testing_support::MakeFolder(photos / "out/backup");
    testing_support::MakeFolder(photos / "in/backup");
    testing_support::MakeFolder(photos / "in/backup/2004");
    testing_support::MakeFolder(photos / "in/2004");
    const std::string source = WriteFile(photos / "in/a.jpg", "a", kNine);
    const std::string copy = WriteFile(photos / "out/2004/a.jpg", "a", kNine);
    const std::string renamedFrom = photos / "in/b.jpg";
    const std::string renamed =
        WriteFile(photos / (std::string("in/") + c.renamedInto + "/b.jpg"), "b", kNine);

    JournalOperation copied;
    copied.source = source;
    copied.destination = copy;
    copied.copy = true;
    TakeStatusOf(source, copied);
    JournalOperation moved;
    moved.source = renamedFrom;
    moved.destination = renamed;
    TakeStatusOf(renamed, moved);
    std::string text = JournalHeaderLine(0);
    text += JournalFolderLine({photos / "in", sys::IdentityOf(photos / "in")});
    text += JournalFolderLine({photos / "out", sys::IdentityOf(photos / "out")});
    if (*c.pattern != '\0') {
        text += JournalPatternLine(c.pattern);
    }
    text += JournalOperationLine(copied) + JournalOperationLine(moved);
    text += std::string(kJournalBegin);
    const std::string made =
        std::string(c.made).empty() ? "" : photos / (std::string("out/") + c.made);
    if (!made.empty()) {
        text += JournalMadeLine({made, sys::IdentityOf(made)});
    }
    text += JournalOutcomeLine(0, {0, sys::IdentityOf(copy)}) + JournalOutcomeLine(1, {0, {}});
    text += std::string(kJournalEnd);
    const std::string path = WriteFile(data / "run-00000001.journal", text);

    const UndoReport report = UndoRun(path);
    EXPECT_EQ(report.malformed, c.refused) << report.outside;
    EXPECT_EQ(Exists(copy), c.refused);
    EXPECT_EQ(Exists(renamed), c.refused);
    if (!made.empty()) {
        EXPECT_TRUE(Exists(made) == c.refused || std::string(c.made) != "2004");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MadeFolders, ::testing::ValuesIn(kMade),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder at the recorded path that is not the one made (removed and made again by another
// program since) stays, empty as it is.
TEST(MadeFolder, OfAnotherIdentityStays) {
    TempFolder data;
    TempFolder photos;
    testing_support::MakeFolder(photos / "out");
    testing_support::MakeFolder(photos / "out/2004");
    const auto before = sys::IdentityOf(photos / "out/2004");
    testing_support::MakeFolder(photos / "out/2004/01");
    std::string text = JournalHeaderLine(0);
    text += JournalFolderLine({photos.Path(), sys::IdentityOf(photos.Path())});
    text += JournalFolderLine({photos / "out", sys::IdentityOf(photos / "out")});
    JournalOperation copied;
    copied.source = WriteFile(photos / "a.jpg", "a", kNine);
    copied.destination = photos / "out/2004/01/a.jpg";
    copied.copy = true;
    TakeStatusOf(copied.source, copied);
    text += JournalOperationLine(copied) + std::string(kJournalBegin);
    text += JournalMadeLine({photos / "out/2004", before});
    text += JournalMadeLine({photos / "out/2004/01", sys::FileIdentity{1, 2}});
    text += JournalOutcomeLine(0, {5, {}}) + std::string(kJournalEnd);
    const std::string path = WriteFile(data / "run-00000001.journal", text);

    const UndoReport report = UndoRun(path);
    EXPECT_FALSE(report.malformed) << report.outside;
    EXPECT_TRUE(Exists(photos / "out/2004/01")) << "not the folder the run made";
    EXPECT_TRUE(Exists(photos / "out/2004")) << "it holds the other folder";
}

// A run killed after it made a folder under its temporary name, before it moved it to its own:
// the undo removes the temporary, and a temporary name the journal gives that no run gives, or
// in a folder no file went to, is refused.
struct TemporaryCase {
    const char* name;
    const char* temporary;  // below the destination
    bool refused;
};

const TemporaryCase kTemporaries[] = {
    {"LeftByAKill", "2004/.veltrane-folder-7-1", false},
    {"InTheDestination", ".veltrane-folder-7-2", false},
    {"NotATemporaryName", "2004/photos", true},
    {"InAFolderNoFileWentTo", "2005/.veltrane-folder-7-1", true},
};

void PrintTo(const TemporaryCase& c, std::ostream* out) {
    *out << c.name;
}

class TemporaryFolder : public ::testing::TestWithParam<TemporaryCase> {};

TEST_P(TemporaryFolder, IsRemovedOnlyWhereTheRunMadeOne) {
    const TemporaryCase& c = GetParam();
    TempFolder data;
    TempFolder photos;
    testing_support::MakeFolder(photos / "out");
    testing_support::MakeFolder(photos / "out/2004");
    testing_support::MakeFolder(photos / "out/2005");
    const std::string temporary = photos / (std::string("out/") + c.temporary);
    testing_support::MakeFolder(temporary);
    std::string text = JournalHeaderLine(0);
    text += JournalFolderLine({photos.Path(), sys::IdentityOf(photos.Path())});
    text += JournalFolderLine({photos / "out", sys::IdentityOf(photos / "out")});
    JournalOperation copied;
    copied.source = WriteFile(photos / "a.jpg", "a", kNine);
    copied.destination = photos / "out/2004/01/a.jpg";
    copied.copy = true;
    TakeStatusOf(copied.source, copied);
    text += JournalOperationLine(copied) + std::string(kJournalBegin);
    text += JournalMakingLine(temporary);
    const std::string path = WriteFile(data / "run-00000001.journal", text);

    const UndoReport report = UndoRun(path);
    EXPECT_EQ(report.malformed, c.refused) << report.outside;
    EXPECT_EQ(Exists(temporary), c.refused);
    EXPECT_FALSE(Exists(photos / "out/2004/01"));
    EXPECT_TRUE(Exists(photos / "out/2004")) << "not the run's";
}

INSTANTIATE_TEST_SUITE_P(Cases, TemporaryFolder, ::testing::ValuesIn(kTemporaries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
