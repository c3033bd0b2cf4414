// Runs of a numbered format that find a planned number taken by another program (another window,
// the tool) between the plan and the run: each file takes the next free number, a unit keeps one,
// nothing is overwritten, the rows and entries show the names really given, and the undo takes
// back exactly the run's files. Journals cut short by a kill name their files by the names they
// recorded before giving them. Real files in temporary folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "run/Execute.h"
#include "run/JournalFormat.h"
#include "run/JournalUndo.h"
#include "run/RunJournal.h"
#include "sys/FileOps.h"
#include "sys/FileSystem.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC

std::string NameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

struct TakenCase {
    const char* name;
    bool copy;
    // Names another program gives its files after the plan, before the run: "unit" stands for
    // the name planned for the unit's second file.
    std::vector<std::string> taken;
    // The stems the run gives: the unit's (RAW and JPEG of one shot), then IMG_2's and IMG_3's.
    std::vector<std::string> stems;
};

const TakenCase kTakenCases[] = {
    {"NothingTakenCopies", true, {}, {"20040123_0001", "20040123_0002", "20040123_0003"}},
    {"TheUnitsNumberTakenCopies",
     true,
     {"20040123_0001.CR2", "20040123_0001.JPG", "20040123_0002.JPG"},
     {"20040123_0003", "20040123_0004", "20040123_0005"}},
    {"TheUnitsSecondFileTakenCopies",
     true,
     {"unit"},
     {"20040123_0002", "20040123_0003", "20040123_0004"}},
    {"ALaterNumberTakenCopies",
     true,
     {"20040123_0003.JPG"},
     {"20040123_0001", "20040123_0002", "20040123_0004"}},
    {"TheUnitsNumberTakenRenames",
     false,
     {"20040123_0001.CR2", "20040123_0001.JPG", "20040123_0002.JPG"},
     {"20040123_0003", "20040123_0004", "20040123_0005"}},
    {"TheUnitsSecondFileTakenRenames",
     false,
     {"unit"},
     {"20040123_0002", "20040123_0003", "20040123_0004"}},
};

void PrintTo(const TakenCase& c, std::ostream* out) {
    *out << c.name;
}

class TakenNumbers : public ::testing::TestWithParam<TakenCase> {
protected:
    TakenNumbers() {
        testing_support::MakeFolder(photos / "in");
        testing_support::MakeFolder(photos / "out");
        sources = {WriteFile(photos / "in/IMG_1.CR2", "raw1", kNine),
                   WriteFile(photos / "in/IMG_1.JPG", "jpg1", kNine),
                   WriteFile(photos / "in/IMG_2.JPG", "jpg2", kNine + 1),
                   WriteFile(photos / "in/IMG_3.JPG", "jpg3", kNine + 2)};
        model = std::make_unique<PlanModel>(std::vector<std::string>{photos / "in"});
        if (GetParam().copy) {
            model->folderMap[PathName(photos / "in")] =
                FindOrAddPath(model->destinations, photos / "out").GetID();
            model->copyMode = true;
        }
    }

    std::string Base() const { return photos / (GetParam().copy ? "out" : "in"); }

    const RenameEntry& EntryOf(const std::string& source) const {
        for (const RenameEntry& entry : model->entries) {
            if (entry.source == source) {
                return entry;
            }
        }
        ADD_FAILURE() << "no entry for " << source;
        return model->entries.front();
    }

    testing_support::TimeZone utc{"UTC0"};
    testing_support::NativePlatform native;
    TempFolder data;
    TempFolder photos;
    std::vector<std::string> sources;
    std::unique_ptr<PlanModel> model;
};

TEST_P(TakenNumbers, ATakenNumberIsPassedOverAndTheUndoTakesBackOnlyTheRunsFiles) {
    const TakenCase& c = GetParam();
    MemoryListView view;
    BuildPlan(view, *model, {.naming = {.format = NameFormat::DayNumber}});
    ASSERT_EQ(model->entries.size(), 4u);
    std::map<std::string, std::string> theirs;  // path -> bytes
    for (std::string name : c.taken) {
        if (name == "unit") {
            name = NameOf(model->entries[1].destination);
        }
        WriteFile(Base() + "/" + name, "theirs " + name, kNine);
        theirs[Base() + "/" + name] = "theirs " + name;
    }

    RunJournal journal(data.Path() + "/");
    const RunCounts counts = ExecutePlan(*model, view, NoProgress(), journal);
    EXPECT_EQ(counts.failures, 0);
    EXPECT_EQ(counts.successes, 4);
    const std::vector<std::string> expected = {c.stems[0], c.stems[0], c.stems[1], c.stems[2]};
    std::set<std::string> given;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const RenameEntry& entry = EntryOf(sources[i]);
        EXPECT_EQ(StemOf(entry.destination), expected[i]) << sources[i];
        EXPECT_EQ(ReadFile(entry.destination), i == 0 ? "raw1" : "jpg" + std::to_string(i))
            << entry.destination;
        EXPECT_TRUE(given.insert(entry.destination).second) << entry.destination;
        EXPECT_FALSE(theirs.contains(entry.destination));
    }
    for (int row = 0; row < view.GetCount(); ++row) {
        const ListRow& shown = view.GetRow(row);
        const RenameEntry* entry = model->FindEntryByIdOrFirst(shown.entryId);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(CellAt(shown, 2).text, NameOf(entry->destination)) << "the row shows it";
    }
    for (const auto& [path, bytes] : theirs) {
        EXPECT_EQ(ReadFile(path), bytes) << "never overwritten";
    }

    const UndoReport report = UndoRun(journal.Path());
    EXPECT_EQ(report.failures, 0);
    EXPECT_EQ(report.steps.size(), 4u);
    for (const auto& [path, bytes] : theirs) {
        EXPECT_EQ(ReadFile(path), bytes) << "the other program's file stays";
    }
    for (const std::string& path : given) {
        EXPECT_FALSE(Exists(path)) << path;
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        EXPECT_EQ(ReadFile(sources[i]), i == 0 ? "raw1" : "jpg" + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TakenNumbers, ::testing::ValuesIn(kTakenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a kill leaves, in a journal whose copies' names are recorded before they are given, and
// on the disk: another program's file of the very bytes and time at a planned name (two imports
// of one card) is never taken for the run's copy; the run's copy is found at the name recorded
// last that holds it.
struct KilledCase {
    const char* name;
    bool copy;
    // The names recorded for the file (the planned name "planned", a later number "later"), and
    // where the run's file stands when the kill came.
    std::vector<std::string> recorded;
    std::string at;        // "planned", "later", or "" (the copy was never named)
    bool theirsAtPlanned;  // another program's file of the same bytes stands at the planned name
};

const KilledCase kKilledCases[] = {
    {"KilledAfterFindingTheNumberTaken", true, {"planned"}, "", true},
    {"KilledBeforeNamingTheLaterNumber", true, {"planned", "later"}, "", true},
    {"KilledAfterNamingTheLaterNumber", true, {"planned", "later"}, "later", true},
    {"KilledWhileTheUnitMovedOn", true, {"planned", "later"}, "planned", false},
    {"ACopyNamedAsPlanned", true, {"planned"}, "planned", false},
    {"ARenameToALaterNumber", false, {"later"}, "later", true},
    {"KilledBeforeTheRenameToALaterNumber", false, {"later"}, "", true},
};

void PrintTo(const KilledCase& c, std::ostream* out) {
    *out << c.name;
}

class KilledNaming : public ::testing::TestWithParam<KilledCase> {
protected:
    TempFolder data;
    TempFolder photos;
};

TEST_P(KilledNaming, TheUndoFollowsTheRecordedNamesAndNeverAnotherProgramsFile) {
    const KilledCase& c = GetParam();
    const std::string source = WriteFile(photos / "in/IMG_1.JPG", "jpg1", kNine);
    testing_support::MakeFolder(photos / "out");
    const std::string folder = photos / (c.copy ? "out/" : "in/");
    const std::string planned = folder + "20040123_0001.JPG";
    const std::string later = folder + "20040123_0002.JPG";
    const std::string at = c.at == "planned" ? planned : c.at == "later" ? later : "";
    std::string path;
    {
        // The run's journal, closed as by a kill: no outcome, no end.
        RunJournal journal(data.Path() + "/");
        ASSERT_EQ(journal.Planned({{source, planned, c.copy}}), 0);
        path = journal.Path();
        if (c.theirsAtPlanned) {
            WriteFile(planned, "jpg1", kNine);  // the same photo, imported by another program
        }
        // The run's file: a copy made before its name, or the source itself.
        const std::string made = c.copy ? folder + ".made" : source;
        if (c.copy) {
            ASSERT_EQ(sys::CopyNoOverwrite(source, made), 0);
        }
        const sys::FileIdentity identity = *sys::IdentityOf(made);
        const std::int64_t born = sys::BirthOf(made).value_or(0);
        for (const std::string& name : c.recorded) {
            const std::string& given = name == "planned" ? planned : later;
            ASSERT_EQ(journal.Giving(0, identity, born, given, given == planned), 0);
        }
        if (!at.empty()) {
            ASSERT_EQ(sys::RenameNoReplace(made, at), 0);
        } else if (c.copy) {
            ASSERT_EQ(sys::RemoveFile(made), 0);  // an unnamed copy leaves nothing
        }
    }
    const UndoReport report = UndoRun(path);
    EXPECT_FALSE(report.malformed) << report.outside;
    EXPECT_EQ(report.failures, 0);
    EXPECT_EQ(report.steps.size(), at.empty() ? 0u : 1u);
    if (c.theirsAtPlanned) {
        EXPECT_EQ(ReadFile(planned), "jpg1") << "the other program's copy stays";
    } else {
        EXPECT_FALSE(Exists(planned));
    }
    EXPECT_FALSE(Exists(later));
    EXPECT_EQ(ReadFile(source), "jpg1");
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledNaming, ::testing::ValuesIn(kKilledCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy killed before it had its name frees its file number, which the system may give at once
// to another program's copy of the same photo, at the very name the journal recorded: its birth
// time tells it from the copy the journal recorded, and the undo leaves it.
TEST(GivenNames, AFileNumberFreedByAKillAndGivenAgainIsNotTakenForTheRunsCopy) {
    TempFolder data;
    TempFolder photos;
    const std::string source = WriteFile(photos / "in/IMG_1.JPG", "jpg1", kNine);
    testing_support::MakeFolder(photos / "out");
    const std::string planned = photos / "out/20040123_0001.JPG";
    std::string path;
    {
        RunJournal journal(data.Path() + "/");
        ASSERT_EQ(journal.Planned({{source, planned, true}}), 0);
        path = journal.Path();
        // The run's copy had the file number and was born earlier; the run was killed before
        // it gave the copy its name, and another program's copy got both.
        const std::string theirs = WriteFile(planned, "jpg1", kNine);
        const auto born = sys::BirthOf(theirs);
        if (!born) {
            GTEST_SKIP() << "this file system keeps no birth times";
        }
        ASSERT_EQ(journal.Giving(0, *sys::IdentityOf(theirs), *born - 1000, planned, true), 0);
    }
    const UndoReport report = UndoRun(path);
    EXPECT_EQ(report.failures, 0);
    EXPECT_TRUE(report.steps.empty());
    EXPECT_EQ(ReadFile(planned), "jpg1") << "the other program's copy stays";
}

// A name recorded for a file must lie beside its planned one: a forged line is refused whole.
TEST(GivenNames, ANameOutsideThePlannedFolderIsRefused) {
    TempFolder data;
    TempFolder photos;
    const std::string source = WriteFile(photos / "in/IMG_1.JPG", "jpg1", kNine);
    testing_support::MakeFolder(photos / "out");
    testing_support::MakeFolder(photos / "elsewhere");
    const std::string elsewhere = WriteFile(photos / "elsewhere/x.JPG", "jpg1", kNine);
    RunJournal journal(data.Path() + "/");
    ASSERT_EQ(journal.Planned({{source, photos / "out/20040123_0001.JPG", true}}), 0);
    ASSERT_EQ(journal.Giving(0, *sys::IdentityOf(elsewhere), 0, elsewhere, false), 0);
    journal.Done(0, 0, sys::IdentityOf(elsewhere));
    journal.Ended();
    const UndoReport report = UndoRun(journal.Path());
    EXPECT_TRUE(report.malformed);
    EXPECT_EQ(report.outside, elsewhere);
    EXPECT_EQ(ReadFile(elsewhere), "jpg1");
}

}  // namespace
