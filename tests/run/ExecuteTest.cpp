/*
 * Runs ExecutePlan over real files in a temporary folder and compares four outcomes: the returned
 * counts, what is on disk, how the rows were rewritten, and the exact order of the calls made to
 * the progress and the recorder. The fixture's Plan adds a model entry and a row that refers to it
 * by ID, so the tests first write files, then plan, then run. Some of them change the disk between
 * planning and running, and the undo tests pass the run's log of renamed entries to UndoRenames.
 * The rest check that a recorder hears the plan before any outcome, and that error numbers turn
 * into the right texts.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "run/Execute.h"
#include "run/ForwardingRecorder.h"
#include "run/JournalUndo.h"
#include "sys/FileOps.h"
#include "sys/Process.h"
#include "tests/support/NativeFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Writes down every call, and answers IsAborted with true from its abortAt-th call on.
class RecordingProgress final : public ProgressMessage {
public:
    RecordingProgress(std::vector<std::string>& calls, int abortAt)
        : calls(calls), abortAt(abortAt) {}
    void SetSubMessage(const std::string& text) override { calls.push_back("sub:" + text); }
    void SetSubProgress(float) override { calls.push_back("subprogress"); }
    void SetMessage(const std::string& text) override { calls.push_back("message:" + text); }
    void SetProgress(float fraction) override {
        calls.push_back("progress:" + std::to_string(fraction));
    }
    void Open(const std::string& title) override { calls.push_back("open:" + title); }
    // The count starts at zero: with abortAt 2 the first two calls answer false, and the third and
    // later ones true. A negative abortAt answers false without counting.
    bool IsAborted() override {
        calls.push_back("aborted?");
        return abortAt >= 0 && asked++ >= abortAt;
    }
    void Close() override { calls.push_back("close"); }

private:
    // Refers to a vector owned by the creator, which must outlive this object.
    std::vector<std::string>& calls;
    int abortAt;
    int asked = 0;
};

class ExecuteTest : public ::testing::Test {
protected:
    // The default of -1 gives a progress that never aborts; AbortedRun passes its parameter here
    // instead.
    explicit ExecuteTest(int abortAt = -1)
        : progress(std::make_unique<RecordingProgress>(calls, abortAt)) {}

    // Plans source -> destination and shows it in a row of the given number of cells.
    void Plan(const std::string& source, const std::string& destination, bool copy,
              std::size_t cells = 3) {
        // The reference is used only within this call, before another entry is added to the model.
        RenameEntry& entry = model.entries.emplace_back();
        entry.source = source;
        entry.destination = destination;
        entry.copy = copy;
        ListRow row;
        // Cell 0 holds the source, cell 1 the word RENAME (for copies too), and every further cell
        // "new name". So 1 gives a row with the source alone, and 4 gives two "new name" cells.
        for (std::size_t i = 0; i < cells; ++i) {
            row.cells.push_back(MakeCell(i == 0 ? source : i == 1 ? "RENAME" : "new name"));
        }
        // The ID ties the row to its entry, so message rows may stand between planned ones without
        // the row and entry positions having to agree.
        row.entryId = entry.GetID();
        view.AddRow(row);
    }

    TempFolder folder;
    // Declared before progress, which holds a reference to it, so that it is built first and
    // destroyed last.
    std::vector<std::string> calls;
    std::unique_ptr<RecordingProgress> progress;
    PlanModel model;
    MemoryListView view;
};

TEST_F(ExecuteTest, AnEmptyListOpensAndClosesTheProgress) {
    const RunCounts counts = ExecutePlan(model, view, *progress);
    EXPECT_EQ(counts.successes, 0);
    EXPECT_EQ(counts.failures, 0);
    EXPECT_FALSE(counts.aborted);
    // With no rows there is neither a progress step nor a question about aborting, but the open
    // and close calls still come as a pair.
    EXPECT_EQ(calls, (std::vector<std::string>{"open:Veltrane 実行中", "close"}));
    // The view is redrawn once even when the list is empty.
    EXPECT_EQ(view.RedrawCount(), 1);
}

TEST_F(ExecuteTest, RenamesAndCopiesAndMarksEachRow) {
    const std::string a = WriteFile(folder / "a.jpg", "a");
    const std::string b = WriteFile(folder / "b.jpg", "b");
    testing_support::MakeFolder(folder / "out");
    Plan(a, folder / "20040123-102334.jpg", false);
    // Takes row 1, so the copy planned next is entry 1 but row 2. The checks below use both
    // numbers.
    view.AddRow(MakeMessageRow("a message"));
    Plan(b, folder / "out/20040123-102335.jpg", true);

    const RunCounts counts = ExecutePlan(model, view, *progress);
    EXPECT_EQ(counts.successes, 2);
    EXPECT_EQ(counts.failures, 0);
    EXPECT_EQ(ReadFile(folder / "20040123-102334.jpg"), "a");
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(ReadFile(folder / "out/20040123-102335.jpg"), "b");
    EXPECT_TRUE(Exists(b));
    // Success rewrites only the word in cell 1, to "renamed" or "copied!"; the third cell keeps
    // its planned text.
    EXPECT_EQ(view.GetRow(0).cells[1].text, "renamed");
    EXPECT_EQ(view.GetRow(0).cells[1].textColour, 0x010101u);
    EXPECT_EQ(view.GetRow(2).cells[1].text, "copied!");
    EXPECT_EQ(view.GetRow(2).cells[2].text, "new name");
    EXPECT_EQ(counts.renamed, RenameLog{model.entries[0].GetID()}) << "copies are never logged";

    // The fractions count rows, not operations: three rows give 1/3, 2/3 and 1. The message row
    // therefore moves the progress and asks about aborting as well, but sets no message. The
    // expected strings go through the same float and to_string, so they round alike.
    const std::vector<std::string> expected = {
        "open:Veltrane 実行中",
        "progress:" + std::to_string(1.0f / 3),
        "aborted?",
        "message:" + a + "をリネーム中",
        "progress:" + std::to_string(2.0f / 3),
        "aborted?",
        "progress:" + std::to_string(1.0f),
        "aborted?",
        "message:" + b + "をコピー中",
        "close",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(ExecuteTest, NothingIsDoneForAnEntryThatStaysWhereItIs) {
    const std::string a = WriteFile(folder / "a.jpg", "a");
    const std::string upper = WriteFile(folder / "B.jpg", "b");
    // Source and destination are equal, so this row counts as neither success nor failure and
    // keeps its word RENAME.
    Plan(a, a, false);
    Plan(upper, folder / "b.jpg", false);  // differs in letter case only: carried out
    const RunCounts counts = ExecutePlan(model, view, *progress);
    EXPECT_EQ(counts.successes, 1);
    EXPECT_EQ(counts.failures, 0);
    EXPECT_EQ(view.GetRow(0).cells[1].text, "RENAME");
    // On a file system that ignores letter case, b.jpg already "exists" before the run, as the
    // source itself; the check that a name is taken must not stop this rename.
    EXPECT_EQ(ReadFile(folder / "b.jpg"), "b");
}

TEST_F(ExecuteTest, ARenameOntoAnExistingFileFailsAndLeavesItIntact) {
    const std::string a = WriteFile(folder / "a.jpg", "a");
    const std::string taken = WriteFile(folder / "taken.jpg", "precious");
    Plan(a, taken, false);
    const RunCounts counts = ExecutePlan(model, view, *progress);
    EXPECT_EQ(counts.successes, 0);
    EXPECT_EQ(counts.failures, 1);
    EXPECT_EQ(ReadFile(taken), "precious");
    EXPECT_EQ(ReadFile(a), "a");
    // The row no longer reads as planned: both its word and its message say it failed.
    const ListCell& word = view.GetRow(0).cells[1];
    const ListCell& message = view.GetRow(0).cells[2];
    // The message quotes the destination, since that is the name that was in the way.
    EXPECT_EQ(message.text, "'" + taken + "'は既にあるため、上書きしませんでした。");
    EXPECT_EQ(word.text, "failed");
    // Both cells must carry the failure colours, white on 0x3737FF, not just the one with the
    // message.
    for (const ListCell* cell : {&word, &message}) {
        EXPECT_EQ(cell->textColour, 0xFFFFFFu);
        EXPECT_EQ(cell->backColour, 0x3737FFu);
    }
    // A failed rename must stay out of the log, or an undo would act on a file this run never
    // moved.
    EXPECT_TRUE(counts.renamed.empty());
}

TEST_F(ExecuteTest, ACopyOntoAnExistingFileFailsAndLeavesItIntact) {
    const std::string a = WriteFile(folder / "a.jpg", "a");
    // The folder "out" is not made beforehand, so the test relies on WriteFile to create it.
    const std::string taken = WriteFile(folder / "out/taken.jpg", "precious");
    Plan(a, taken, true);
    EXPECT_EQ(ExecutePlan(model, view, *progress).failures, 1);
    EXPECT_EQ(ReadFile(taken), "precious");
}

TEST_F(ExecuteTest, FailuresAlwaysShowInTheThirdCell) {
    // None of the three "gone" files exists, so each rename fails, on rows of one, two and four
    // cells.
    Plan(folder / "gone1.jpg", folder / "x1.jpg", false, 1);
    Plan(folder / "gone2.jpg", folder / "x2.jpg", false, 2);
    Plan(folder / "gone4.jpg", folder / "x4.jpg", false, 4);
    const std::string ok = WriteFile(folder / "ok.jpg", "ok");
    Plan(ok, folder / "ok2.jpg", false, 1);
    const RunCounts counts = ExecutePlan(model, view, *progress);
    EXPECT_EQ(counts.failures, 3);
    EXPECT_EQ(counts.successes, 1);
    for (int i = 0; i < 3; ++i) {
        // Failure brings each row to exactly three cells: the short ones grow and the one with
        // four loses its last. This is an ASSERT because the next line reads cells[2], which must
        // exist.
        ASSERT_EQ(view.GetRow(i).cells.size(), 3u) << i;
        EXPECT_EQ(view.GetRow(i).cells[2].backColour, 0x3737FFu);
    }
    EXPECT_EQ(view.GetRow(0).cells[1].text, "failed");
    EXPECT_EQ(view.GetRow(0).cells[2].text, "'" + folder / "gone1.jpg" + "'もしくは'" +
                                                folder / "x1.jpg" +
                                                "'で指定したファイルまたはパスが見つかりません。");
    // The single cell stays alone, so this row has no cell in which to show "renamed".
    EXPECT_EQ(view.GetRow(3).cells.size(), 1u) << "a success changes no short row";
}

TEST_F(ExecuteTest, UndoGivesRenamedFilesTheirOldNamesAndKeepsCopies) {
    std::vector<std::string> originals;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        // Each file holds its own name as its content, and is planned at once under a name with
        // "new-" in front.
        originals.push_back(WriteFile(folder / name, name));
        Plan(originals.back(), folder / ("new-" + std::string(name)), false);
    }
    const std::string d = WriteFile(folder / "d.jpg", "d");
    Plan(d, folder / "copy-d.jpg", true);
    const RunCounts counts = ExecutePlan(model, view, *progress);
    // Three renames and one copy; only the three renames are in the log handed to the undo.
    EXPECT_EQ(counts.successes, 4);

    UndoRenames(model, counts.renamed);
    for (const std::string& original : originals) {
        EXPECT_TRUE(Exists(original)) << original;
    }
    EXPECT_FALSE(Exists(folder / "new-a.jpg"));
    EXPECT_TRUE(Exists(folder / "copy-d.jpg"));
    // The new names are gone by now, so a second undo with the same log must leave the restored
    // files alone.
    UndoRenames(model, counts.renamed);  // nothing left to do
    EXPECT_TRUE(Exists(originals[0]));
}

TEST_F(ExecuteTest, UndoNeverReplacesAFileThatTookTheOldName) {
    const std::string a = WriteFile(folder / "a.jpg", "a");
    Plan(a, folder / "new.jpg", false);
    const RunCounts counts = ExecutePlan(model, view, *progress);
    // The run has freed the old name, and another file takes it before the undo. Both files must
    // survive: the newcomer under the old name, the renamed one under its new name.
    WriteFile(a, "someone else's");
    UndoRenames(model, counts.renamed);
    EXPECT_EQ(ReadFile(a), "someone else's");
    EXPECT_EQ(ReadFile(folder / "new.jpg"), "a");
}

#ifndef _WIN32
// A file swapped for a pipe between the plan and the run: the row fails with a message at once,
// where a copy used to wait for a writer forever. (The pipe is opened for writing now and then,
// so that without that check the test fails instead of waiting.)
TEST_F(ExecuteTest, AFileSwappedForAPipeFailsItsRowWithoutWaiting) {
    const std::string copied = WriteFile(folder / "copied.jpg", "c");
    const std::string renamed = WriteFile(folder / "renamed.jpg", "r");
    testing_support::MakeFolder(folder / "out");
    Plan(copied, folder / "out/new.jpg", true);
    Plan(renamed, folder / "new.jpg", false);
    for (const std::string& file : {copied, renamed}) {
        // The swap comes after Plan, so the entries still describe what were regular files. These
        // ASSERTs also stand before the thread starts: leaving the test with a joinable thread
        // would end the whole process.
        std::filesystem::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    // Atomic because the main thread sets it while the writer thread reads it.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // With O_NONBLOCK, opening a pipe for writing fails at once while nobody reads it, so
            // this thread never hangs. If a reader is waiting, the open succeeds and the close
            // gives it the end of the file, which lets it go on.
            if (const int fd = ::open(copied.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                ::close(fd);
            }
        }
    });
    const RunCounts counts = ExecutePlan(model, view, *progress);
    // Must come before the join, as the writer loops until it sees the flag.
    done = true;
    writer.join();
    EXPECT_EQ(counts.failures, 2);
    for (int row = 0; row < 2; ++row) {
        const std::string& source = view.GetRow(row).cells[0].text;
        EXPECT_EQ(view.GetRow(row).cells[2].text,
                  "'" + source + "'は通常のファイルではないため、リネームもコピーもできません。");
    }
    EXPECT_FALSE(Exists(folder / "out/new.jpg") || Exists(folder / "new.jpg"));
}

#endif

#ifndef _WIN32
// A source that is no longer the file the plan found (its status and identity read by the plan,
// as the scan reads them) is not renamed: neither the first file of its folder, looked at on its
// own, nor a late one, proved by the folder's entries.
struct SwappedSource {
    const char* what;
    // Gets the planned source's path and the folder holding it. It is a plain function pointer, so
    // the lambdas below can capture nothing.
    void (*swap)(const std::string& path, const std::string& folder);
    const char* failure;  // the end of the row's message
};

const SwappedSource kSwappedSources[] = {
    {"a folder",
     [](const std::string& path, const std::string&) {
         std::filesystem::remove(path);
         testing_support::MakeFolder(path);
     },
     "は通常のファイルではないため、リネームもコピーもできません。"},
    {"another file",
     [](const std::string& path, const std::string& folder) {
         // Made while the planned file still holds its number, which a new file could reuse.
         std::filesystem::rename(WriteFile(folder + "/other", "s"), path);
     },
     "で指定したファイルまたはパスが見つかりません。"},
    {"a link to a folder",
     [](const std::string& path, const std::string& folder) {
         // The planned name becomes a link to the very folder it lies in, so following it leads to
         // a folder, not to a file.
         std::filesystem::remove(path);
         // Inside the lambda a failed ASSERT returns from the lambda only; the test itself goes
         // on.
         ASSERT_EQ(::symlink(folder.c_str(), path.c_str()), 0);
     },
     "は通常のファイルではないため、リネームもコピーもできません。"},
};

TEST_F(ExecuteTest, ASourceThatIsNoLongerThePlannedFileIsNotRenamed) {
    // Enough files in one folder that the run reads the folder for the later ones.
    constexpr int kFiles = 16;
    for (const SwappedSource& c : kSwappedSources) {
        // File 0 is the first of the folder; file 14 is a late one that still has a file after it,
        // which shows that the run carries on past the failure.
        for (const int swapped : {0, kFiles - 2}) {
            SCOPED_TRACE(std::string(c.what) + ", file " + std::to_string(swapped));
            // Each of the six combinations gets a fresh folder, so no names are left over from the
            // one before.
            const TempFolder own;
            // The model and the view belong to the fixture and outlast one round. Clearing both
            // keeps row i, entry i and file i the same.
            model.entries.clear();
            view.Clear();
            std::vector<std::string> sources;
            for (int i = 0; i < kFiles; ++i) {
                sources.push_back(WriteFile(own / ("p" + std::to_string(i) + ".jpg"), "s"));
                Plan(sources.back(), own / ("new" + std::to_string(i) + ".jpg"), false);
                // The status must be read before the swap below; read afterwards, it would
                // describe the replacement and the run would have nothing to notice.
                TakeStatusOf(sources.back(), model.entries.back());
            }
            c.swap(sources[swapped], own.Path());

            const RunCounts counts = ExecutePlan(model, view, *progress);
            EXPECT_EQ(counts.successes, kFiles - 1);
            EXPECT_FALSE(Exists(own / ("new" + std::to_string(swapped) + ".jpg")));
            // Uses symlink_status so that the link itself is looked at, not its target: whatever
            // took the name must still be there.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(sources[swapped])));
            EXPECT_TRUE(view.GetRow(swapped).cells[2].text.ends_with(c.failure))
                << view.GetRow(swapped).cells[2].text;
            for (int i = 0; i < kFiles; ++i) {
                // Every file but the swapped one must have its new name, so one refused source
                // does not hold back its neighbours.
                EXPECT_EQ(Exists(own / ("new" + std::to_string(i) + ".jpg")), i != swapped) << i;
            }
        }
    }
}
#endif

// A copy that was killed where the file system offers no unnamed files left its temporary: the
// next copy into that folder removes it, unless its writer still runs.
TEST_F(ExecuteTest, ACopyRemovesTemporariesThatKilledRunsLeft) {
    // Carries the ID of a process that has ended, so its writer cannot still be running.
    const std::string abandoned =
        ".veltrane-" + std::to_string(testing_support::native::EndedProcessId()) + "-7.part";
    // Carries this test's own process ID, which certainly belongs to a running process. Apart from
    // the ID the two names have the same form, so only the ID can tell them apart.
    const std::string running = ".veltrane-" + std::to_string(sys::CurrentProcessId()) + "-7.part";
    WriteFile(folder / ("out/" + abandoned), "half");
    WriteFile(folder / ("out/" + running), "being written");
    Plan(WriteFile(folder / "a.jpg", "a"), folder / "out/new.jpg", true);
    EXPECT_EQ(ExecutePlan(model, view, *progress).successes, 1);
    EXPECT_FALSE(Exists(folder / ("out/" + abandoned)));
    EXPECT_TRUE(Exists(folder / ("out/" + running)));
    EXPECT_EQ(ReadFile(folder / "out/new.jpg"), "a");
}

// Writes down what the run tells it, whether each outcome was already on the disk, and whether
// the identity it was given for a copy is the file at the copy's name ("copy") or another's.
class RecordingRecorder final : public IRunRecorder {
public:
    int Planned(const std::vector<PlannedOperation>& operations) override {
        // Keeps a copy, since Done looks up destinations by index and the tests read the plan
        // after the run.
        planned = operations;
        calls.push_back("planned");
        return 0;
    }
    void Done(std::size_t index, int error, const std::optional<sys::FileIdentity>& copy) override {
        // The index counts operations, not rows. at() throws if an outcome arrives before the plan
        // or for an operation that was not in it.
        const std::string& destination = planned.at(index).destination;
        // The disk is looked at during the call, so "there" proves that the file was in place
        // before the recorder heard of it.
        const bool there = Exists(destination);
        std::string made;
        // Left empty for a rename or a failure in these tests, so the entry then ends after
        // "there" or "absent".
        if (copy) {
            made = copy == sys::IdentityOf(destination) ? " copy" : " another file";
        }
        calls.push_back("done " + std::to_string(index) + " " + std::to_string(error) +
                        (there ? " there" : " absent") + made);
    }
    void Ended() override { calls.push_back("ended"); }

    std::vector<PlannedOperation> planned;
    std::vector<std::string> calls;
};

TEST_F(ExecuteTest, TheRecorderHearsThePlanFirstThenEachOutcomeAsItHappens) {
    const std::string a = WriteFile(folder / "a.jpg", "a");
    const std::string b = WriteFile(folder / "b.jpg", "b");
    const std::string taken = WriteFile(folder / "taken.jpg", "t");
    testing_support::MakeFolder(folder / "out");
    Plan(a, folder / "A.jpg", false);
    view.AddRow(MakeMessageRow("a message"));
    Plan(b, b, false);  // stays where it is: no operation
    Plan(b, folder / "out/B.jpg", true);
    Plan(WriteFile(folder / "c.jpg", "c"), taken, false);

    RecordingRecorder recorder;
    (void)ExecutePlan(model, view, *progress, recorder);  // the record tells
    // Five rows make three operations: the message row and the entry that stays where it is take
    // up no index.
    ASSERT_EQ(recorder.planned.size(), 3u);
    EXPECT_EQ(recorder.planned[0].source, a);
    EXPECT_EQ(recorder.planned[0].destination, folder / "A.jpg");
    EXPECT_FALSE(recorder.planned[0].copy);
    EXPECT_TRUE(recorder.planned[1].copy);
    // Operation 2 failed yet reads "there", because the file found at its destination is the one
    // that was already in the way.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"planned", "done 0 0 there", "done 1 0 there copy",
                                        "done 2 " + std::to_string(EEXIST) + " there", "ended"}));
}

TEST_F(ExecuteTest, AnAbortedRunStillEndsItsRecord) {
    // Replaces the fixture's progress with one that aborts on the second question: row 0 is asked
    // about and renamed, and the run stops at row 1. That leaves one operation not tried.
    progress = std::make_unique<RecordingProgress>(calls, 1);
    Plan(WriteFile(folder / "a.jpg", "a"), folder / "A.jpg", false);
    Plan(WriteFile(folder / "b.jpg", "b"), folder / "B.jpg", false);
    RecordingRecorder recorder;
    const RunCounts counts = ExecutePlan(model, view, *progress, recorder);
    EXPECT_TRUE(counts.aborted);
    EXPECT_EQ(counts.notTried, 1);
    EXPECT_EQ(recorder.planned.size(), 2u) << "the plan holds what was not reached";
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"planned", "done 0 0 there", "ended"}));
}

// A wrapper passes every hook on: the journal reads the operations where they are, and hears of
// them before the wrapper says the plan is recorded.
TEST_F(ExecuteTest, AForwardingRecorderPassesThePlanOnInPlace) {
    Plan(WriteFile(folder / "a.jpg", "a"), folder / "A.jpg", false);
    // Hides the fixture's vector of the same name. The journal and the wrapper's callback write
    // here while the progress still writes to the fixture's, so the order checked below holds
    // recorder events alone.
    std::vector<std::string> calls;
    class InPlace final : public IRunRecorder {
    public:
        explicit InPlace(std::vector<std::string>& calls) : calls(calls) {}
        // Should never be reached: "copied" in the list would mean that the wrapper passed the
        // plan on by this route instead of PlannedInPlace.
        int Planned(const std::vector<PlannedOperation>&) override {
            calls.push_back("copied");
            return 0;
        }
        int PlannedInPlace(std::span<const PlannedOperation* const> operations) override {
            calls.push_back("in place " + std::to_string(operations.size()));
            return 0;
        }
        void Done(std::size_t, int, const std::optional<sys::FileIdentity>&) override {
            calls.push_back("done");
        }
        void Ended() override { calls.push_back("ended"); }

    private:
        std::vector<std::string>& calls;
    } journal(calls);
    // The callback stands for the moment the plan is recorded, and must run after the journal's
    // hook and before the first outcome.
    ForwardingRecorder wrapper(&journal, [&] { calls.push_back("plan recorded"); });
    EXPECT_EQ(ExecutePlan(model, view, *progress, wrapper).successes, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"in place 1", "plan recorded", "done", "ended"}));
}

// The errors a photographer meets (a full card, a write-protected one, a long name, a name taken,
// another disk, a failing card) each say what happened; the rest keep the numbered line. The
// numbers are the platform's own, as its file operations report them.
TEST(FileOpErrorText, HasATextForTheCommonErrors) {
    const struct {
        int error;
        // Null stands for an error without a text of its own, which must give the numbered line.
        const char* text;
    } cases[] = {
        {ENOENT, "'S'もしくは'D'で指定したファイルまたはパスが見つかりません。"},
        {EACCES,
         "ファイルまたはディレクトリが既に存在するか、パスが無効で作成できない。あるいは、S"
         "がディレクトリであるのに、Dで別のパスを指定した。"},
        {EINVAL, "名前に無効な文字が使われている。S"},
        {ENOSPC, "ディスクに空きがないため、'D'を作れませんでした。"},
        {EROFS, "'D'は読み取り専用のディスクにあるため、作れませんでした。"},
        {ENAMETOOLONG, "'D'は名前が長すぎて、そのファイルシステムに作れません。"},
        {EEXIST, "'D'は既にあるため、上書きしませんでした。"},
        {EXDEV, "'S'と'D'は別のディスクにあるため、名前を変えられません。"},
        {EIO, "'S'を読むか'D'に書く間にディスクのエラーが起きました。"},
        {sys::kNotAFile, "'S'は通常のファイルではないため、リネームもコピーもできません。"},
        {EBUSY, nullptr},
        {EMLINK, nullptr},
    };
    for (const auto& c : cases) {
        // The numbered line ends in a line break, unlike the texts above. It is built from the
        // platform's number, so the test does not depend on how a system numbers its errors.
        const std::string expected =
            c.text != nullptr ? c.text : "unknown error " + std::to_string(c.error) + " (S -> D)\n";
        // The destination comes first and the source last, the reverse of the order in the
        // messages. Swapping them would still compile, as both are strings; D and S in the
        // expected texts would show it.
        EXPECT_EQ(FileOpErrorText("D", c.error, "S"), expected) << c.error;
    }
}

class AbortedRun : public ExecuteTest, public ::testing::WithParamInterface<int> {
protected:
    // GetParam can be used this early because GoogleTest sets the parameter before it constructs
    // the test.
    AbortedRun() : ExecuteTest(GetParam()) {}
};

TEST_P(AbortedRun, StopsBeforeTheRowWhereTheAbortIsSeen) {
    const int abortAt = GetParam();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "f" + std::to_string(i) + ".jpg";
        Plan(WriteFile(folder / name, name), folder / ("new-" + name), false);
    }
    const RunCounts counts = ExecutePlan(model, view, *progress);
    // The run asks once for each row before working on it, so the number of questions answered
    // with false equals the number of renames: with 2, files 0 and 1 are renamed while rows 2 and
    // 3 keep their word RENAME.
    EXPECT_EQ(counts.successes, abortAt);
    EXPECT_EQ(counts.failures, 0);
    EXPECT_TRUE(counts.aborted);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view.GetRow(i).cells[1].text, i < abortAt ? "renamed" : "RENAME") << i;
    }
    // An aborted run must still close the progress last, and redraw the view once.
    EXPECT_EQ(calls.back(), "close");
    EXPECT_EQ(view.RedrawCount(), 1);
}

// 0 aborts before anything is done, 2 in the middle of the four rows.
INSTANTIATE_TEST_SUITE_P(AtStep, AbortedRun, ::testing::Values(0, 2));

}  // namespace
