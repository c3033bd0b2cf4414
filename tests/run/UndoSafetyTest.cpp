// The undo and the journal where a file could be lost: originals gone, files the run never
// made, journals that cannot be written or that were damaged, undos cut short or run twice at
// once, renames that a kill left under two names. Real files in temporary folders; the full
// disk is a small file system of its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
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
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC

class UndoSafety : public ::testing::Test {
protected:
    std::string Folder() const { return data.Path() + "/"; }

    // The journal of a run of operations that ended; outcomes as given (none: lost to a kill).
    std::string Journal(const std::vector<JournalOperation>& operations,
                        const std::vector<std::string>& outcomes) const {
        std::string text = JournalHeaderLine(0);
        for (const JournalOperation& operation : operations) {
            text += JournalOperationLine(operation);
        }
        text += std::string(kJournalBegin);
        for (const std::string& outcome : outcomes) {
            text += outcome;
        }
        return WriteFile(Folder() + "run-00000001.journal", text + std::string(kJournalEnd));
    }

    static JournalOperation Operation(const std::string& source, const std::string& destination,
                                      bool copy) {
        JournalOperation operation;
        operation.source = source;
        operation.destination = destination;
        operation.copy = copy;
        TakeStatusOf(source, operation);
        return operation;
    }

    // A finished run of count renames (prefix + number to renamed + number), its outcomes
    // recorded; the files carry their new names now.
    void RenamedRun(int count, const std::string& prefix, const std::string& renamed,
                    std::vector<JournalOperation>& operations, std::string& journal) {
        std::vector<std::string> outcomes;
        for (int i = 0; i < count; ++i) {
            const std::string from =
                WriteFile(photos / (prefix + std::to_string(i) + ".jpg"), prefix, kNine + i);
            const std::string to = photos / (renamed + std::to_string(i) + ".jpg");
            operations.push_back(Operation(from, to, false));
            outcomes.push_back(JournalOutcomeLine(static_cast<std::size_t>(i), {0, {}}));
            ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0);
        }
        journal = Journal(operations, outcomes);
    }

    TempFolder data;
    TempFolder photos;
    std::string source = WriteFile(photos / "a.jpg", "the only photo", kNine);
    std::string copy = photos / "20040123-090000.jpg";
};

// path replaced, in one step, by another file of bytes, keeping path's time.
void ReplaceWith(const std::string& path, const std::string& bytes) {
    const auto status = sys::StatusOf(path);
    ASSERT_TRUE(status.has_value());
    const std::string other = WriteFile(path + ".new", bytes, status->modified);
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
}

// The first byte of path changed in the file itself, its size and time kept.
void EditInPlace(const std::string& path) {
    const auto status = sys::StatusOf(path);
    ASSERT_TRUE(status.has_value());
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fputc('X', file);  // the photos here begin with another byte
    std::fclose(file);
    testing_support::SetModifiedTime(path, status->modified);
}

void GrowKeepingTime(const std::string& path) {
    const auto status = sys::StatusOf(path);
    ASSERT_TRUE(status.has_value());
    std::FILE* file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    std::fputs(" and more", file);
    std::fclose(file);
    testing_support::SetModifiedTime(path, status->modified);
}

// What happened to a copy (or a renamed file) after the run, and what the undo must then do
// with it.
struct CopyCase {
    const char* name;
    bool outcomeKept;  // false: a kill lost the copy's outcome line
    std::function<void(const std::string& source, const std::string& copy)> afterRun;
    UndoOutcome outcome;
    bool copyStays;
    bool renamed = false;  // the run gave the source the new name instead of copying it
};

const CopyCase kCopyCases[] = {
    // The card was wiped after the copy: the copy is all that is left.
    {"OriginalDeleted", true,
     [](const std::string& source, const std::string&) { std::remove(source.c_str()); },
     UndoOutcome::OriginalGone, true},
    {"OriginalChanged", true,
     [](const std::string& source, const std::string&) {
         WriteFile(source, "edited since", kNine + 5);
     },
     UndoOutcome::OriginalGone, true},
    {"OriginalDeletedOutcomeLost", false,
     [](const std::string& source, const std::string&) { std::remove(source.c_str()); },
     UndoOutcome::OriginalGone, true},
    // Another program's file of the same size and second at the copy's name, never the run's.
    {"ForeignFileOfSameSizeAndTime", false,
     [](const std::string&, const std::string& copy) {
         std::remove(copy.c_str());
         WriteFile(copy, "another import", kNine);
     },
     UndoOutcome::CopyDiffers, true},
    // Another file of the same size and time put in the original's place: not the file copied.
    {"OriginalReplacedBySameSizeAndTime", true,
     [](const std::string& source, const std::string&) { ReplaceWith(source, "the only phot0"); },
     UndoOutcome::OriginalGone, true},
    // Edited in place with their size and time kept (as exiftool -P does): the bytes tell.
    {"OriginalEditedInPlace", true,
     [](const std::string& source, const std::string&) { EditInPlace(source); },
     UndoOutcome::CopyDiffers, true},
    {"OriginalEditedInPlaceOutcomeLost", false,
     [](const std::string& source, const std::string&) { EditInPlace(source); },
     UndoOutcome::CopyDiffers, true},
    {"CopyEditedInPlace", true,
     [](const std::string&, const std::string& copy) { EditInPlace(copy); },
     UndoOutcome::CopyDiffers, true},
    // A link at the original's name would lead a check that follows it to the copy itself.
    {"OriginalReplacedByLinkToCopy", true,
     [](const std::string& source, const std::string& copy) {
         std::remove(source.c_str());
         ASSERT_EQ(::symlink(copy.c_str(), source.c_str()), 0);
     },
     UndoOutcome::OriginalGone, true},
    {"OriginalReplacedByLinkToCopyOutcomeLost", false,
     [](const std::string& source, const std::string& copy) {
         std::remove(source.c_str());
         ASSERT_EQ(::symlink(copy.c_str(), source.c_str()), 0);
     },
     UndoOutcome::OriginalGone, true},
    {"OriginalReplacedByHardLinkToCopy", true,
     [](const std::string& source, const std::string& copy) {
         std::remove(source.c_str());
         ASSERT_EQ(::link(copy.c_str(), source.c_str()), 0);
     },
     UndoOutcome::OriginalGone, true},
    {"CopyReplacedByLinkToOriginal", true,
     [](const std::string& source, const std::string& copy) {
         std::remove(copy.c_str());
         ASSERT_EQ(::symlink(source.c_str(), copy.c_str()), 0);
     },
     UndoOutcome::Changed, true},
    {"OriginalAndCopySwapped", true,
     [](const std::string& source, const std::string& copy) {
         const std::string aside = copy + ".aside";
         ASSERT_EQ(std::rename(copy.c_str(), aside.c_str()), 0);
         ASSERT_EQ(std::rename(source.c_str(), copy.c_str()), 0);
         ASSERT_EQ(std::rename(aside.c_str(), source.c_str()), 0);
     },
     UndoOutcome::Changed, true},
    {"OriginalGrown", true,
     [](const std::string& source, const std::string&) { GrowKeepingTime(source); },
     UndoOutcome::OriginalGone, true},
    {"CopyGrown", true, [](const std::string&, const std::string& copy) { GrowKeepingTime(copy); },
     UndoOutcome::Changed, true},
    // The bytes stay at the original and at the other name: the copy's name may go.
    {"CopyHardLinkedElsewhere", true,
     [](const std::string&, const std::string& copy) {
         ASSERT_EQ(::link(copy.c_str(), (copy + ".kept").c_str()), 0);
     },
     UndoOutcome::CopyRemoved, false},
    // Gone already (an undo killed before it recorded the step, or the user): done, no failure.
    {"CopyAlreadyGone", true,
     [](const std::string&, const std::string& copy) { std::remove(copy.c_str()); },
     UndoOutcome::CopyRemoved, false},
    {"CopyIntactOutcomeLost", false, [](const std::string&, const std::string&) {},
     UndoOutcome::CopyRemoved, false},
    {"CopyIntact", true, [](const std::string&, const std::string&) {}, UndoOutcome::CopyRemoved,
     false},
    // The renamed original moved on elsewhere, and another file of the same size and second
    // took its new name: it is not the file the run renamed, so it keeps that name.
    {"ForeignFileAtTheNewNameOutcomeLost", false,
     [](const std::string&, const std::string& renamed) {
         ASSERT_EQ(std::rename(renamed.c_str(), (renamed + ".elsewhere").c_str()), 0);
         WriteFile(renamed, "another photo!", kNine);
     },
     UndoOutcome::Changed, true, true},
};

class CopyUndo : public UndoSafety, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyUndo, RemovesACopyOnlyWhileItsOriginalHoldsTheSameBytes) {
    const CopyCase& c = GetParam();
    const JournalOperation operation = Operation(source, copy, !c.renamed);
    ASSERT_EQ(
        c.renamed ? std::rename(source.c_str(), copy.c_str()) : sys::CopyNoOverwrite(source, copy),
        0);
    const std::vector<std::string> outcomes = {
        c.outcomeKept ? JournalOutcomeLine(0, {0, c.renamed ? std::nullopt : sys::IdentityOf(copy)})
                      : std::string()};
    c.afterRun(source, copy);
    const std::string before = ReadFile(copy);

    const UndoReport report = UndoRun(Journal({operation}, outcomes));
    ASSERT_EQ(report.steps.size(), 1u);
    EXPECT_EQ(report.steps[0].outcome, c.outcome);
    EXPECT_EQ(report.failures, c.copyStays ? 1 : 0);
    EXPECT_EQ(Exists(copy), c.copyStays);
    if (c.copyStays) {
        EXPECT_EQ(ReadFile(copy), before) << "left as it was";
        EXPECT_TRUE(!c.renamed || !Exists(source)) << "nothing put back at the old name";
        EXPECT_FALSE(UndoReason(report.steps[0]).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyUndo, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A FAT volume (a memory card) may number a file anew when it renames it: with the rename's outcome
// on record, the file of the recorded size and time at the new name goes back; only where a kill
// lost the outcome must its identity agree too.
TEST_F(UndoSafety, ARenamedFileNumberedAnewGoesBackOnlyWhenItsOutcomeWasRecorded) {
    for (const bool outcomeKept : {true, false}) {
        SCOPED_TRACE(outcomeKept ? "outcome recorded" : "outcome lost");
        const std::string original = ReadFile(source);
        JournalOperation operation = Operation(source, copy, false);
        operation.identityKnown = true;
        operation.identity.index ^= 1;  // as the volume numbered it before the rename
        ASSERT_EQ(std::rename(source.c_str(), copy.c_str()), 0);
        const std::vector<std::string> outcomes = {
            outcomeKept ? JournalOutcomeLine(0, {0, std::nullopt}) : std::string()};

        const UndoReport report = UndoRun(Journal({operation}, outcomes));
        ASSERT_EQ(report.steps.size(), 1u);
        EXPECT_EQ(report.steps[0].outcome,
                  outcomeKept ? UndoOutcome::Restored : UndoOutcome::Changed);
        EXPECT_EQ(Exists(source), outcomeKept);
        EXPECT_EQ(Exists(copy), !outcomeKept);
        if (!outcomeKept) {
            ASSERT_EQ(std::rename(copy.c_str(), source.c_str()), 0);
        }
        EXPECT_EQ(ReadFile(source), original);
    }
}

// Where a rename fell back to link and unlink, a kill between the two left the file under both
// names: the old name keeps it, the extra name goes.
TEST_F(UndoSafety, AFileLeftUnderBothNamesKeepsItsOldNameOnly) {
    const JournalOperation operation = Operation(source, copy, false);
    ASSERT_EQ(::link(source.c_str(), copy.c_str()), 0);
    const UndoReport report = UndoRun(Journal({operation}, {}));
    ASSERT_EQ(report.steps.size(), 1u);
    EXPECT_EQ(report.steps[0].outcome, UndoOutcome::Restored);
    EXPECT_EQ(report.failures, 0);
    EXPECT_EQ(ReadFile(source), "the only photo");
    EXPECT_FALSE(Exists(copy));
}

// Two files at both names that are not one file: neither is touched.
TEST_F(UndoSafety, TwoDifferentFilesAtBothNamesStay) {
    const JournalOperation operation = Operation(source, copy, false);
    WriteFile(copy, "the only photo", kNine);
    const UndoReport report = UndoRun(Journal({operation}, {JournalOutcomeLine(0, {0, {}})}));
    ASSERT_EQ(report.steps.size(), 1u);
    EXPECT_EQ(report.steps[0].outcome, UndoOutcome::OldNameTaken);
    EXPECT_TRUE(Exists(source) && Exists(copy));
}

// Renames of a run, taken back by a first undo that a kill stopped after the first file.
TEST_F(UndoSafety, AnUndoCutShortIsFinishedByTheNextWithoutFalseFailures) {
    const std::string b = WriteFile(photos / "b.jpg", "b", kNine + 1);
    const std::string bNew = photos / "b-new.jpg";
    const std::vector<JournalOperation> operations = {Operation(source, copy, false),
                                                      Operation(b, bNew, false)};
    const std::string journal =
        Journal(operations, {JournalOutcomeLine(0, {0, {}}), JournalOutcomeLine(1, {0, {}})});
    ASSERT_EQ(std::rename(source.c_str(), copy.c_str()), 0);
    ASSERT_EQ(std::rename(b.c_str(), bNew.c_str()), 0);

    // The killed undo: b renamed back, and its record of it made (or lost, for a).
    ASSERT_EQ(std::rename(bNew.c_str(), b.c_str()), 0);
    WriteFile(journal, ReadFile(journal) + JournalUndidLine(1));
    ASSERT_EQ(std::rename(copy.c_str(), source.c_str()), 0);  // its line never written

    const UndoReport report = UndoRun(journal);
    EXPECT_EQ(report.failures, 0);
    ASSERT_EQ(report.steps.size(), 2u);
    for (const UndoStep& step : report.steps) {
        EXPECT_EQ(step.outcome, UndoOutcome::Restored) << step.source;
    }
    EXPECT_EQ(ReadFile(source), "the only photo");
    EXPECT_EQ(ReadFile(b), "b");
}

// An undo killed half way, in a child process: the next one finishes the job and calls no
// file that the first restored a failure.
TEST_F(UndoSafety, AnUndoKilledHalfWayIsFinishedByTheNext) {
    std::vector<JournalOperation> operations;
    std::string journal;
    ASSERT_NO_FATAL_FAILURE(RenamedRun(2000, "k", "m", operations, journal));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)UndoRun(journal);  // the parent looks at the files
        ::_exit(0);
    }
    while (ReadFile(journal).find("undid\t") == std::string::npos) {
        ::usleep(100);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool cut = ReadFile(journal).find(kJournalUndone) == std::string::npos;

    const UndoReport report = UndoRun(journal);
    EXPECT_EQ(report.failures, 0);
    if (cut) {
        EXPECT_EQ(report.steps.size(), operations.size()) << "every step counted as done";
    }
    for (const JournalOperation& operation : operations) {
        EXPECT_TRUE(Exists(operation.source) && !Exists(operation.destination));
    }
}

// Two undos at once, in two processes: they take turns, and neither reports a failure.
TEST_F(UndoSafety, TwoUndosAtOnceReportNoFalseFailures) {
    std::vector<JournalOperation> operations;
    std::string journal;
    ASSERT_NO_FATAL_FAILURE(RenamedRun(200, "p", "n", operations, journal));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(UndoRun(journal).failures == 0 ? 0 : 1);
    }
    const UndoReport report = UndoRun(journal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other undo failed";
    EXPECT_EQ(report.failures, 0);
    for (const JournalOperation& operation : operations) {
        EXPECT_TRUE(Exists(operation.source) && !Exists(operation.destination));
    }
}

// Lines that break the format, each in a journal of one rename that was done.
struct DamageCase {
    const char* name;
    std::string line;
};

const DamageCase kDamage[] = {
    {"RawControlByteInPath", "rename\t14\t1074848400\t/x/a\x01.jpg\t/x/b.jpg\n"},
    {"NulInPath",
     std::string("rename\t14\t1074848400\t/x/a", 24) + std::string(1, '\0') + ".jpg\t/x/b.jpg\n"},
    {"EscapedNul", "rename\t14\t1074848400\t/x/a%00.jpg\t/x/b.jpg\n"},
    {"BrokenEscape", "rename\t14\t1074848400\t/x/a%G1.jpg\t/x/b.jpg\n"},
    {"TooFewFields", "rename\t14\t/x/a.jpg\t/x/b.jpg\n"},
    {"TooManyFields", "rename\t14\t1074848400\t/x/a.jpg\t/x/b.jpg\textra\n"},
    {"UnknownLine", "move\t/x/a.jpg\n"},
    // The run's folders come before its operations, which must lie in them.
    {"FolderAfterTheOperations", "folder\t/\n"},
    {"FolderWithABrokenIdentity", "folder\t12\t/\n"},
    {"OutcomeOutOfRange", "done\t7\t0\n"},
};

class DamagedJournal : public UndoSafety, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedJournal, IsRefusedAndNothingIsTouched) {
    const JournalOperation operation = Operation(source, copy, false);
    ASSERT_EQ(std::rename(source.c_str(), copy.c_str()), 0);
    std::string text = JournalHeaderLine(0) + JournalOperationLine(operation);
    const bool planLine = !GetParam().line.starts_with("done");
    if (planLine) {
        text += GetParam().line;
    }
    text += std::string(kJournalBegin) + JournalOutcomeLine(0, {0, {}});
    if (!planLine) {
        text += GetParam().line;
    }
    const std::string journal = WriteFile(Folder() + "run-00000001.journal", text);

    const UndoReport report = UndoRun(journal);
    EXPECT_TRUE(report.malformed);
    EXPECT_TRUE(report.steps.empty());
    EXPECT_TRUE(Exists(copy) && !Exists(source)) << "nothing moved";
    EXPECT_EQ(ReadFile(journal), text) << "not marked taken back";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedJournal, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// Journals whose copy line (its outcome lost, as after a kill) names a file the run never made:
// the undo refuses the whole journal and touches nothing. The run copied photos/a.jpg into
// copies/; victim is a file of the same bytes, size and time as the original.
struct ForgedCase {
    const char* name;
    bool foldersRecorded;  // false: a journal written before the run's folders were recorded
    // The copy's path the journal names, made from the folders of the case.
    std::function<std::string(const std::string& copies, const std::string& outside)> copyPath;
};

const ForgedCase kForged[] = {
    {"DotDotOutOfTheDestination", true,
     [](const std::string& copies, const std::string&) { return copies + "/../backup/a.jpg"; }},
    {"DotStep", true,
     [](const std::string& copies, const std::string&) {
         return copies + "/./20040123-090000.jpg";
     }},
    {"OutsideTheRunsFolders", true,
     [](const std::string&, const std::string& outside) { return outside + "/hosts"; }},
    {"ThroughAFolderThatIsALink", true,
     [](const std::string& copies, const std::string&) { return copies + "/linked/hosts"; }},
    {"DotDotInAnOldJournal", false,
     [](const std::string& copies, const std::string&) { return copies + "/../backup/a.jpg"; }},
    {"ThroughALinkInAnOldJournal", false,
     [](const std::string& copies, const std::string&) { return copies + "/linked/hosts"; }},
};

class ForgedJournal : public UndoSafety, public ::testing::WithParamInterface<ForgedCase> {};

TEST_P(ForgedJournal, IsRefusedWholeAndNothingIsTouched) {
    const ForgedCase& c = GetParam();
    TempFolder root;
    TempFolder outside;
    const std::string copies = root / "copies";
    ASSERT_EQ(::mkdir(copies.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((root / "backup").c_str(), 0700), 0);
    WriteFile(root / "backup/a.jpg", "the only photo", kNine);
    WriteFile(outside / "hosts", "the only photo", kNine);
    ASSERT_EQ(::symlink(outside.Path().c_str(), (copies + "/linked").c_str()), 0);
    // A sound copy first, so that a refusal is seen to be whole.
    const std::string sound = copies + "/20040123-090000.jpg";
    ASSERT_EQ(sys::CopyNoOverwrite(source, sound), 0);
    const std::string target = c.copyPath(copies, outside.Path());
    ASSERT_TRUE(Exists(target));

    std::string text = JournalHeaderLine(0);
    if (c.foldersRecorded) {
        text += JournalFolderLine({photos.Path(), sys::IdentityOf(photos.Path())});
        text += JournalFolderLine({copies, sys::IdentityOf(copies)});
    }
    text += JournalOperationLine(Operation(source, sound, true));
    text += JournalOperationLine(Operation(source, target, true));
    text += std::string(kJournalBegin) + std::string(kJournalEnd);
    const std::string journal = WriteFile(Folder() + "run-00000001.journal", text);

    const UndoReport report = UndoRun(journal);
    EXPECT_TRUE(report.malformed);
    EXPECT_EQ(report.outside, target);
    EXPECT_TRUE(report.steps.empty());
    EXPECT_EQ(ReadFile(target), "the only photo");
    EXPECT_TRUE(Exists(sound)) << "not even the sound copy is removed";
    EXPECT_EQ(ReadFile(journal), text) << "not marked taken back";
}

INSTANTIATE_TEST_SUITE_P(Cases, ForgedJournal, ::testing::ValuesIn(kForged),
                         [](const auto& info) { return std::string(info.param.name); });

// The destination replaced, after the run, by a link to another folder: its identity tells.
TEST_F(UndoSafety, AJournalWhoseFolderNowLeadsElsewhereIsRefused) {
    TempFolder parent;
    TempFolder elsewhere;
    const std::string copies = parent / "copies";
    ASSERT_EQ(::mkdir(copies.c_str(), 0700), 0);
    const RunFolder recorded{copies, sys::IdentityOf(copies)};
    ASSERT_EQ(::rmdir(copies.c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.Path().c_str(), copies.c_str()), 0);
    const std::string victim = WriteFile(elsewhere / "a.jpg", "the only photo", kNine);

    std::string text = JournalHeaderLine(0) + JournalFolderLine({photos.Path(), {}}) +
                       JournalFolderLine(recorded) +
                       JournalOperationLine(Operation(source, copies + "/a.jpg", true)) +
                       std::string(kJournalBegin);
    const std::string journal = WriteFile(Folder() + "run-00000001.journal", text);
    UndoReport report = UndoRun(journal);
    EXPECT_TRUE(report.malformed);
    EXPECT_EQ(report.outside, copies);
    EXPECT_EQ(ReadFile(victim), "the only photo");

    // A real folder numbered anew (a memory card mounted again) is not refused: the step finds
    // no copy of the run's there and leaves the file alone.
    ASSERT_EQ(std::remove(copies.c_str()), 0);
    ASSERT_EQ(::mkdir(copies.c_str(), 0700), 0);
    WriteFile(copies + "/a.jpg", "another photo!", kNine);
    report = UndoRun(journal);
    EXPECT_FALSE(report.malformed);
    EXPECT_EQ(ReadFile(copies + "/a.jpg"), "another photo!");
}

// A data folder on a full file system of its own: the run must not start.
class FullDisk : public UndoSafety {
protected:
    void SetUp() override {
        if (::mount("veltrane-test", full.Path().c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a small file system here (needs root): "
                         << std::strerror(errno);
        }
        mounted = true;
        // Fill it: the journal's file can still be made, its lines cannot be written.
        std::FILE* filler = std::fopen((full / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    void TearDown() override {
        if (mounted) {
            ::umount(full.Path().c_str());
        }
    }

    TempFolder full;
    bool mounted = false;
};

TEST_F(FullDisk, ARunWhoseJournalCannotBeWrittenTouchesNothing) {
    PlanModel model;
    RenameEntry& entry = model.entries.emplace_back();
    entry.source = source;
    entry.destination = copy;
    MemoryListView view;
    view.AddRow(
        MakeThreeCellRow(MakeCell(source), MakeCell("RENAME"), MakeCell(copy), entry.GetID()));

    RunJournal journal(full.Path() + "/");
    const RunCounts counts = ExecutePlan(model, view, NoProgress(), journal);
    EXPECT_EQ(counts.recordError, ENOSPC);
    EXPECT_EQ(counts.successes, 0);
    EXPECT_TRUE(Exists(source) && !Exists(copy)) << "nothing renamed";
    EXPECT_TRUE(JournalPaths(full.Path() + "/").empty()) << "no empty journal left behind";
}

}  // namespace
