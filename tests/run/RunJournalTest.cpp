#include "run/RunJournal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <string>
#include <vector>

#include "run/JournalFormat.h"
#include "run/JournalUndo.h"
#include "sys/CopyTemporary.h"
#include "sys/FileOps.h"
#include "sys/FileSystem.h"
#include "sys/Process.h"
#ifdef _WIN32
#include <windows.h>

#include "sys/WideNames.h"
#endif
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

using Operation = PlannedOperation;

constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC

TEST(JournalFormat, PathsWithSeparatorsLineFeedsAndPercentSignsComeBackAsWritten) {
    // These names hold the characters the format itself uses: a tab parts fields, a line feed ends
    // a line and a percent sign opens an escape. If the percent sign were not escaped too,
    // "d%41.jpg" would come back as "dA.jpg".
    const JournalOperation written{
        {"/a\tb/c\nd%41.jpg", "/a\tb/20040123-090000\r.jpg", true, 7, kNine, true}, true};
    std::string text = JournalHeaderLine(42) + JournalOperationLine(written);
    // The 0 that opens the outcome line is the operation's place in the plan, the next one its
    // error. The identity is there because this operation is a copy. No end mark follows, hence
    // ended is false below.
    text += std::string(kJournalBegin) + JournalOutcomeLine(0, {0, sys::FileIdentity{3, 99}});
    const auto read = ParseJournal(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->process, 42u);
    ASSERT_EQ(read->operations.size(), 1u);
    const JournalOperation& operation = read->operations[0];
    EXPECT_EQ(operation.source, written.source);
    EXPECT_EQ(operation.destination, written.destination);
    EXPECT_TRUE(operation.copy && operation.destinationTaken);
    EXPECT_EQ(operation.size, 7u);
    EXPECT_EQ(operation.modified, kNine);
    // Outcomes run parallel to operations, and both an outcome and its identity may be absent, so
    // this must stop the test before the next line reads through them.
    ASSERT_TRUE(read->outcomes[0] && read->outcomes[0]->copyIdentity);
    EXPECT_EQ(*read->outcomes[0]->copyIdentity, (sys::FileIdentity{3, 99}));
    EXPECT_TRUE(read->begun);
    EXPECT_FALSE(read->ended);
}

// The sources as given and what the run remembered for each folder come back as written, an
// empty destination standing for none; a journal without them (written before they were kept)
// still reads, and such a line after the operations makes the journal malformed.
TEST(JournalFormat, SourcesAndRememberedDestinationsComeBackAsWritten) {
    const RememberedFolder mapped{"/card/DCIM/100CANON", "/copies\t%", ""};
    const RememberedFolder before{"/card/DCIM/101NIKON", "/copies\t%", "/old"};
    const std::string operation =
        JournalOperationLine({{"/card/DCIM/100CANON/a.jpg", "/copies\t%/b.jpg", true, 1, kNine}});
    const std::string text = JournalHeaderLine(1) + JournalSourceLine("/card\n") +
                             JournalRememberedLine(mapped) + JournalRememberedLine(before) +
                             operation + std::string(kJournalBegin);
    const auto read = ParseJournal(text);
    ASSERT_TRUE(read && !read->malformed);
    EXPECT_EQ(read->sources, std::vector<std::string>{"/card\n"});
    ASSERT_EQ(read->remembered.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const RememberedFolder& written = i == 0 ? mapped : before;
        EXPECT_EQ(read->remembered[i].folder, written.folder);
        EXPECT_EQ(read->remembered[i].destination, written.destination);
        EXPECT_EQ(read->remembered[i].before, written.before);
    }
    const auto old = ParseJournal(JournalHeaderLine(1) + operation + std::string(kJournalBegin));
    ASSERT_TRUE(old && !old->malformed);
    EXPECT_TRUE(old->sources.empty() && old->remembered.empty());
    const auto late = ParseJournal(JournalHeaderLine(1) + operation + JournalSourceLine("/card") +
                                   std::string(kJournalBegin));
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->malformed);
}

// Every prefix of a journal, as a kill may leave it, reads as its whole lines: a torn line is
// neither an operation, nor an outcome, nor the end.
TEST(JournalFormat, ATornLastLineCountsAsNeverWritten) {
    const std::string whole =
        JournalHeaderLine(1) + JournalOperationLine({{"/p/a.jpg", "/p/b.jpg", false, 1, kNine}}) +
        std::string(kJournalBegin) + JournalOutcomeLine(0, {0, {}}) + std::string(kJournalEnd);
    // The bounds take in both ends: length 0 is an empty file, and whole.size() is the journal
    // with nothing torn.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        const std::string prefix = whole.substr(0, length);
        // Without a line feed rfind gives npos, and npos + 1 wraps to 0, so nothing is kept. For
        // "ab\ncd" it gives 2, and the first three characters, "ab\n", are kept.
        const std::string kept = prefix.substr(0, prefix.rfind('\n') + 1);
        const auto read = ParseJournal(prefix);
        // The header line alone makes a readable journal; before its line feed is there, nothing
        // can be parsed.
        ASSERT_EQ(read.has_value(), kept.find('\n') != std::string::npos) << length;
        if (!read) {
            continue;
        }
        EXPECT_EQ(read->operations.size(), kept.find("rename\t") != std::string::npos ? 1u : 0u);
        EXPECT_EQ(read->begun, kept.find(kJournalBegin) != std::string::npos) << length;
        EXPECT_EQ(read->ended, kept.ends_with(kJournalEnd)) << length;
        // With true as second argument only the begin and end marks are read: they must agree with
        // the full reading while the operations stay empty.
        const auto marks = ParseJournal(prefix, true);
        ASSERT_TRUE(marks) << length;
        EXPECT_EQ(marks->begun, read->begun) << length;
        EXPECT_EQ(marks->ended, read->ended) << length;
        EXPECT_TRUE(marks->operations.empty()) << "the marks alone";
        // The begin mark stands after the operation's line, so once it is read there is an
        // operation for outcomes[0] to belong to. A shorter prefix may have none, and the index
        // would be out of range.
        if (read->begun) {
            EXPECT_EQ(read->outcomes[0].has_value(), kept.find("done\t") != std::string::npos);
        }
    }
    EXPECT_FALSE(ParseJournal("DestDir,\"/x\"\n")) << "not a journal";
}

class JournalTest : public ::testing::Test {
protected:
    // Ends in a slash so that a journal's file name can be appended directly.
    std::string Folder() const { return data.Path() + "/"; }

    // Runs operations the way a run does, each with its outcome, and ends the journal when
    // ended; returns the journal's path.
    std::string Record(const std::vector<Operation>& operations, const std::vector<int>& errors,
                       bool ended = true) {
        RunJournal journal(Folder());
        EXPECT_EQ(journal.Planned(operations), 0);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            // As a run tells it: the identity of each copy made, before its name and after.
            const bool made = operations[i].copy && errors[i] == 0;
            const auto identity = made ? sys::IdentityOf(operations[i].destination) : std::nullopt;
            if (identity) {
                EXPECT_EQ(journal.Giving(i, *identity, 0, operations[i].destination, true), 0);
            }
            journal.Done(i, errors[i], identity);
        }
        if (ended) {
            journal.Ended();
        }
        return journal.Path();
    }

    TempFolder data;
    TempFolder photos;
};

// The undo's question names the run as the user gave it: a run over a card's folders names the
// folder that holds them all, not the first file's.
TEST_F(JournalTest, ARunIsDescribedByTheFolderHoldingAllItsFiles) {
    const struct {
        std::vector<std::string> sources;  // below the card
        std::string folder;
    } cases[] = {
        {{"DCIM/100CANON/a.jpg", "DCIM/100CANON/b.jpg"}, "DCIM/100CANON/"},
        {{"DCIM/100CANON/a.jpg", "DCIM/101NIKON/b.jpg"}, "DCIM/"},
        {{"DCIM/100CANON/a.jpg", "DCIM/101NIKON/b.jpg", "c.jpg"}, ""},
        {{"DCIM/100CANON/a.jpg", "DCIM/100CANONX/b.jpg"}, "DCIM/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::vector<Operation> operations;
        for (const std::string& source : c.sources) {
            const std::string path = photos / ("card/" + source);
            operations.push_back({path, path + ".new", false, 1, kNine});
        }
        const auto run = DescribeRun(Record(operations, {}));
        ASSERT_TRUE(run);
        EXPECT_EQ(run->folder, photos / ("card/" + c.folder));
        EXPECT_EQ(run->files, c.sources.size());
    }
}

TEST_F(JournalTest, OnlyTheNewestJournalsAreKept) {
    std::vector<std::string> made;
    for (std::size_t i = 0; i < kJournalsKept + 3; ++i) {
        made.push_back(Record({{photos / "a.jpg", photos / "b.jpg", false}}, {ENOENT}));
    }
    // Journals were made oldest first, so the kept ones are the tail: with a limit of 5, eight
    // would be made and made[3] to made[7] kept. Comparing whole lists also fixes the order in
    // which JournalPaths gives them.
    const std::vector<std::string> kept(made.end() - kJournalsKept, made.end());
    EXPECT_EQ(JournalPaths(Folder()), kept);
}

// The steps build on one another: each one adds a journal to the same folder, and FindLastRun has
// to judge by the newest.
TEST_F(JournalTest, TheLastRunIsEndedRunningUnfinishedOrNone) {
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::None);
    EXPECT_TRUE(Record({}, {}).empty()) << "a run without operations has no journal";
    const Operation missing{photos / "a.jpg", photos / "b.jpg", false};
    const std::string ended = Record({missing}, {ENOENT});
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::Ended);
    EXPECT_EQ(FindLastRun(Folder()).journal, ended);

    {
        // The inner scope matters: at its end the object goes and the lock with it, without Ended
        // having been called.
        RunJournal running(Folder());
        ASSERT_EQ(running.Planned({missing}), 0);
        EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::Running) << "its lock is held";
    }
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::Unfinished) << "gone without an end";

    // A journal that never ended, naming a process that lives (pid 1 always does) but holding
    // no lock: the number of a killed run's process may be taken by any other.
    const std::string killed = Folder() + "run-99999999.journal";
    WriteFile(killed, JournalHeaderLine(1) + std::string(kJournalBegin));
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::Unfinished);
    EXPECT_EQ(FindLastRun(Folder()).journal, killed);
    // A plan without operations gives no steps, yet the undo still marks the journal as taken
    // back. The state is then None although the earlier runs in this folder were never undone.
    EXPECT_TRUE(UndoRun(killed).steps.empty());
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::None) << "taken back: nothing left";
}

// A kill can cut a batch of outcomes in the middle of a line; the marks written after it must
// still stand on lines of their own.
TEST_F(JournalTest, MarksAfterATornLineStillCount) {
    const std::string killed = Folder() + "run-99999999.journal";
    const std::string torn = JournalHeaderLine(0) + std::string(kJournalBegin) + "done\t12";
    WriteFile(killed, torn);
    KeepRun(killed);
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::Ended) << "kept, no longer asked about";
    EXPECT_EQ(UndoRun(killed).lockError, 0);
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::None) << "taken back once only";
}

TEST_F(JournalTest, UndoRestoresRenamesRemovesCopiesAndDoesNothingTheSecondTime) {
    const std::string a = WriteFile(photos / "a.jpg", "aa", kNine);
    const std::string b = WriteFile(photos / "b.jpg", "bb", kNine + 1);
    const std::string failed = WriteFile(photos / "c.jpg", "cc", kNine + 2);
    const std::string copy = photos / "out/B.jpg";
    testing_support::MakeFolder(photos / "out");
    const std::string aNew = photos / "a-new.jpg";
    const std::string path =
        Record({{a, aNew, false}, {b, copy, true}, {failed, photos / "c-new.jpg", false}},
               {0, 0, 17}, false);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(std::rename(a.c_str(), aNew.c_str()), 0);
    WriteFile(copy, "bb", kNine + 1);
    // The copy's identity is recorded before its name and with its outcome: record it again now
    // that it exists.
    {
        std::string text = ReadFile(path);
        AppendGivenLine(text, 1, *sys::IdentityOf(copy), 0, copy, true);
        text += JournalOutcomeLine(1, {0, sys::IdentityOf(copy)}) + std::string(kJournalEnd);
        WriteFile(path, text);
    }

    const UndoReport report = UndoRun(path);
    EXPECT_EQ(report.failures, 0);
    ASSERT_EQ(report.steps.size(), 2u) << "the failed rename did nothing to take back";
    EXPECT_EQ(report.steps[0].outcome, UndoOutcome::CopyRemoved);
    EXPECT_EQ(report.steps[1].outcome, UndoOutcome::Restored);
    EXPECT_EQ(ReadFile(a), "aa");
    EXPECT_FALSE(Exists(aNew));
    EXPECT_FALSE(Exists(copy));
    EXPECT_TRUE(Exists(b) && Exists(failed));

    EXPECT_TRUE(UndoRun(path).steps.empty());
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::None);
}

// A copy run killed while it wrote a temporary, whose process number a live process has taken
// since (Wine hands small numbers out again at once): the take-back knows the temporary by the
// owner its journal recorded, and leaves those of live writers alone, this process's among them.
TEST_F(JournalTest, TheTakeBackRemovesTheKilledRunsTemporaryWhateverProcessHasItsNumber) {
    const std::string a = WriteFile(photos / "a.jpg", "aa", kNine);
    testing_support::MakeFolder(photos / "out");
    const std::string out = photos / "out/";
    const std::string alive = std::to_string(sys::CurrentProcessId());
    const std::string killedOwner = alive + "-0123456789abcdef";
    const std::string killedTemporary =
        WriteFile(out + ".veltrane-" + killedOwner + "-3.part", "a");
    const std::string liveTemporary = WriteFile(sys::CopyTemporaryName(out), "being written");
    const std::string otherLive =
        WriteFile(out + ".veltrane-" + alive + "-fedcba9876543210-0.part", "b");
    ASSERT_NE(killedOwner, sys::CopyTemporaryOwner());

    JournalOperation copy;
    copy.source = a;
    copy.destination = out + "A.jpg";
    copy.copy = true;
    TakeStatusOf(a, copy);
    const std::string killed =
        WriteFile(Folder() + "run-99999999.journal",
                  JournalHeaderLine(sys::CurrentProcessId(), killedOwner) +
                      JournalOperationLine(copy) + std::string(kJournalBegin));
    ASSERT_EQ(ParseJournal(ReadFile(killed))->temporaries, killedOwner);

    EXPECT_TRUE(UndoRun(killed).steps.empty()) << "the copy was never made";
    EXPECT_FALSE(Exists(killedTemporary));
    EXPECT_TRUE(Exists(liveTemporary));
    EXPECT_TRUE(Exists(otherLive));
    EXPECT_EQ(ReadFile(a), "aa");
}

// A run's journal names the owner of the temporaries its copies write.
TEST_F(JournalTest, ARunRecordsTheOwnerOfItsTemporaries) {
    const std::string path = Record({{photos / "a.jpg", photos / "b.jpg", true}}, {ENOENT});
    EXPECT_EQ(ParseJournal(ReadFile(path))->temporaries, sys::CopyTemporaryOwner());
}

#ifdef _WIN32
// A journal of an earlier Windows version names its paths in Shift-JIS; the programs' code page is
// UTF-8 now, and the take-back still finds the files: 表 (0x95 0x5C in code page 932) goes back.
TEST_F(JournalTest, AJournalOfAnEarlierVersionInShiftJisIsTakenBack) {
    const std::string hyou = testing_support::Utf8(u8"表");
    testing_support::MakeFolder(photos / hyou);
    const std::string renamed = WriteFile(photos / (hyou + "/20040123-090000.jpg"), "aa", kNine);
    JournalOperation rename;
    rename.source = photos / "\x95\x5C/a.jpg";
    rename.destination = photos / "\x95\x5C/20040123-090000.jpg";
    rename.size = 2;
    rename.modified = kNine;
    rename.statusKnown = true;
    const std::string earlier =
        WriteFile(Folder() + "run-00000007.journal",
                  JournalHeaderLine(1) + JournalOperationLine(rename) + std::string(kJournalBegin) +
                      JournalOutcomeLine(0, {0, {}}) + std::string(kJournalEnd));
    const UndoReport report = UndoRun(earlier);
    ASSERT_EQ(report.steps.size(), 1u);
    EXPECT_EQ(report.steps[0].outcome, UndoOutcome::Restored);
    EXPECT_EQ(ReadFile(photos / (hyou + "/a.jpg")), "aa");
    EXPECT_FALSE(Exists(renamed));
}

// A run may have made paths past MAX_PATH (names of a long burst in a deep folder): the take-back
// reaches them all, renamed files and copies alike.
TEST_F(JournalTest, TheTakeBackReachesPathsPastTheSystemsLimit) {
    std::string deep = photos.Path();
    while (deep.size() < MAX_PATH + 20) {
        deep += "\\" + std::string(40, 'd');
        ASSERT_TRUE(::CreateDirectoryW(sys::SystemPath(deep).c_str(), nullptr)) << deep.size();
    }
    const std::string renamed = deep + "\\20040123-090000_" + std::string(60, 'a') + ".jpg";
    const std::string copy = deep + "\\20040123-090001_" + std::string(60, 'b') + ".jpg";
    const std::string original = WriteFile(photos / "b.jpg", "bb", kNine + 1);
    ASSERT_EQ(sys::CopyNoOverwrite(original, copy), 0);
    {
        const HANDLE file = ::CreateFileW(sys::SystemPath(renamed).c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, "aa", 2, &written, nullptr);
        FILETIME time = {};
        const std::uint64_t ticks = (static_cast<std::uint64_t>(kNine) + 11644473600ULL) * 10000000;
        time.dwLowDateTime = static_cast<DWORD>(ticks);
        time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
        ::SetFileTime(file, nullptr, nullptr, &time);
        ::CloseHandle(file);
    }
    ASSERT_TRUE(sys::StatusOf(renamed)) << "a long path's status";

    JournalOperation rename;
    rename.source = deep + "\\a.jpg";
    rename.destination = renamed;
    TakeStatusOf(renamed, rename);
    JournalOperation copied;
    copied.source = original;
    copied.destination = copy;
    copied.copy = true;
    TakeStatusOf(original, copied);
    const std::string journal = WriteFile(
        Folder() + "run-00000003.journal",
        JournalHeaderLine(1) + JournalOperationLine(rename) + JournalOperationLine(copied) +
            std::string(kJournalBegin) + JournalOutcomeLine(0, {0, {}}) +
            JournalOutcomeLine(1, {0, sys::IdentityOf(copy)}) + std::string(kJournalEnd));

    const UndoReport report = UndoRun(journal);
    EXPECT_EQ(report.failures, 0);
    ASSERT_EQ(report.steps.size(), 2u);
    EXPECT_EQ(report.steps[0].outcome, UndoOutcome::CopyRemoved);
    EXPECT_EQ(report.steps[1].outcome, UndoOutcome::Restored);
    EXPECT_FALSE(sys::StatusOf(copy));
    EXPECT_FALSE(sys::StatusOf(renamed));
    EXPECT_TRUE(sys::StatusOf(deep + "\\a.jpg"));
    EXPECT_EQ(ReadFile(original), "bb");
}
#endif

// Two undos take turns on the journal's lock: one that cannot take it touches nothing.
TEST_F(JournalTest, AnUndoThatCannotTakeTheJournalsLockTouchesNothing) {
    const std::string a = WriteFile(photos / "a.jpg", "aa", kNine);
    const std::string aNew = photos / "a-new.jpg";
    const std::string path = Record({{a, aNew, false}}, {0});
    ASSERT_EQ(std::rename(a.c_str(), aNew.c_str()), 0);
    const std::string lock = JournalLockPath(path);
    std::remove(lock.c_str());
    testing_support::MakeFolder(lock);  // no lock can be taken on a folder

    const UndoReport refused = UndoRun(path);
    EXPECT_NE(refused.lockError, 0);
    EXPECT_TRUE(refused.steps.empty());
    EXPECT_TRUE(Exists(aNew));
    EXPECT_EQ(FindLastRun(Folder()).state, LastRunState::Ended) << "still to be taken back";

    ASSERT_TRUE(std::filesystem::remove(lock));
    const UndoReport report = UndoRun(path);
    EXPECT_EQ(report.lockError, 0);
    EXPECT_EQ(ReadFile(a), "aa");
}

// A kill between an operation and its outcome's line: the disk says whether it was done.
TEST_F(JournalTest, AnOutcomeLostToAKillIsReadFromTheDisk) {
    const std::string a = WriteFile(photos / "a.jpg", "aa", kNine);
    const std::string b = WriteFile(photos / "b.jpg", "bb", kNine + 1);
    const std::string path =
        Record({{a, photos / "a-new.jpg", false}, {b, photos / "b-new.jpg", false}}, {}, false);
    // Only a is moved, so the journal says the same about both files while the disk differs: a
    // stands at its new name, b still at its old one.
    ASSERT_EQ(std::rename(a.c_str(), (photos / "a-new.jpg").c_str()), 0);
    const UndoReport report = UndoRun(path);
    ASSERT_EQ(report.steps.size(), 1u) << "b was never renamed";
    EXPECT_EQ(report.steps[0].outcome, UndoOutcome::Restored);
    EXPECT_EQ(ReadFile(a), "aa");
    EXPECT_EQ(ReadFile(b), "bb");
}

// Names taken before the run, in one folder and another, by files of the very bytes and time
// of the source (copies made by hand): with no outcome written, only the copy whose name was
// free when the run began is taken for the run's.
TEST_F(JournalTest, ACopyWhoseOutcomeWasLostIsTakenBackOnlyWhereItsNameWasFree) {
    const std::string a = WriteFile(photos / "a.jpg", "aa", kNine);
    const std::string free = photos / "one/A.jpg";
    const std::vector<std::string> taken = {WriteFile(photos / "two/A.jpg", "aa", kNine),
                                            WriteFile(photos / "one/B.jpg", "aa", kNine)};
    const std::string path =
        Record({{a, free, true}, {a, taken[0], true}, {a, taken[1], true}}, {}, false);
    ASSERT_EQ(sys::CopyNoOverwrite(a, free), 0);
    // The run recorded the name of the copy it made before the copy had it.
    {
        std::string text = ReadFile(path);
        AppendGivenLine(text, 0, *sys::IdentityOf(free), 0, free, true);
        WriteFile(path, text);
    }

    const UndoReport report = UndoRun(path);
    ASSERT_EQ(report.steps.size(), 1u);
    EXPECT_EQ(report.steps[0].destination, free);
    EXPECT_EQ(report.steps[0].outcome, UndoOutcome::CopyRemoved);
    EXPECT_FALSE(Exists(free));
    for (const std::string& other : taken) {
        EXPECT_EQ(ReadFile(other), "aa") << other;
    }
    EXPECT_EQ(ReadFile(a), "aa");
}

// One way in which the files change between the end of a run and its undo, with the reason the
// undo must give for leaving them alone.
struct LeftAloneCase {
    const char* name;
    bool copy;
    // A plain function pointer, so the lambdas in the table cannot capture; they get both paths as
    // arguments.
    void (*afterRun)(const std::string& source, const std::string& destination);
    UndoOutcome outcome;
};

const LeftAloneCase kLeftAlone[] = {
    {"RenamedFileChanged", false,
     [](const std::string&, const std::string& destination) {
         // The time is the recorded one, so the size has to give the change away: 7 bytes instead
         // of 2.
         WriteFile(destination, "changed", kNine);
     },
     UndoOutcome::Changed},
    {"RenamedFileGone", false,
     [](const std::string&, const std::string& destination) { std::remove(destination.c_str()); },
     UndoOutcome::Missing},
    {"OldNameTaken", false,
     [](const std::string& source, const std::string&) { WriteFile(source, "new", kNine); },
     UndoOutcome::OldNameTaken},
    // Same bytes and time, but another file: not the copy the run made.
    {"CopyReplaced", true,
     [](const std::string&, const std::string& destination) {
         // Written under another name while the copy still exists, so the two cannot share a file
         // number. Removing the copy first could let the file system hand its number to the new
         // file, and the identities would then agree.
         const std::string other = destination + ".other";
         WriteFile(other, "aa", kNine);
         std::remove(destination.c_str());
         std::rename(other.c_str(), destination.c_str());
     },
     UndoOutcome::Changed},
};

class LeftAlone : public JournalTest, public ::testing::WithParamInterface<LeftAloneCase> {};

TEST_P(LeftAlone, WhatChangedSinceTheRunStaysAndTheStepSaysWhy) {
    const LeftAloneCase& c = GetParam();
    const std::string source = WriteFile(photos / "a.jpg", "aa", kNine);
    const std::string destination = photos / "a-new.jpg";
    RunJournal journal(Folder());
    journal.Planned({{source, destination, c.copy}});
    if (c.copy) {
        WriteFile(destination, "aa", kNine);
    } else {
        ASSERT_EQ(std::rename(source.c_str(), destination.c_str()), 0);
    }
    if (c.copy) {
        ASSERT_EQ(journal.Giving(0, *sys::IdentityOf(destination), 0, destination, true), 0);
    }
    journal.Done(0, 0, c.copy ? sys::IdentityOf(destination) : std::nullopt);
    journal.Ended();
    c.afterRun(source, destination);
    const std::string before = Exists(destination) ? ReadFile(destination) : "";

    const UndoReport report = UndoRun(journal.Path());
    ASSERT_EQ(report.steps.size(), 1u);
    EXPECT_EQ(report.steps[0].outcome, c.outcome);
    EXPECT_EQ(report.failures, 1);
    EXPECT_FALSE(UndoReason(report.steps[0]).empty());
    EXPECT_EQ(Exists(destination) ? ReadFile(destination) : "", before) << "left as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftAlone, ::testing::ValuesIn(kLeftAlone),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
