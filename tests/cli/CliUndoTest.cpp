#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/CliProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::CliProcess;
using testing_support::CliResult;
using testing_support::Exists;
using testing_support::Lines;
using testing_support::ModifiedTime;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// With TZ=UTC0 a file of this time gets the name 20040123-090000, which the tests below spell out.
constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC

struct FileState {
    std::string bytes;
    std::int64_t modified = 0;

    // Lets two snapshots be compared as whole maps, so a restored file with the right bytes but
    // another time still counts as different.
    bool operator==(const FileState&) const = default;
};

// Every file under folder, by its path relative to folder.
std::map<std::string, FileState> Snapshot(const std::string& folder) {
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders are skipped, so an empty one that comes or goes makes no difference to a
        // snapshot.
        if (entry.is_regular_file()) {
            const std::string path = entry.path().string();
            files[path.substr(folder.size())] = {ReadFile(path), ModifiedTime(path)};
        }
    }
    return files;
}

class CliUndoTest : public ::testing::Test {
protected:
    std::vector<std::string> Environment(const TempFolder& home) const {
        // The fixed zone keeps the expected names independent of the machine's own. The slash
        // binds tighter than the plus, so the path is built first and the variable's name is put
        // before it.
        return {"TZ=UTC0", "XDG_DATA_HOME=" + home / "data"};
    }
    CliResult Undo(const TempFolder& home) {
        return testing_support::RunCli({"--undo"}, Environment(home));
    }
};

struct KillCase {
    const char* name;
    bool copy;
    int files;
    int size;
};

class KilledRun : public CliUndoTest, public ::testing::WithParamInterface<KillCase> {
protected:
    void MakeFiles(const TempFolder& photos) const {
        const KillCase& c = GetParam();
        for (int i = 0; i < c.files; ++i) {
            std::string bytes(static_cast<std::size_t>(c.size), 'x');
            // Replacing nothing at position 0 inserts the label, so even a case of size 0 gives
            // files that differ: "file 0", "file 1" and so on.
            bytes.replace(0, 0, "file " + std::to_string(i));
            // Each file is one second later than the one before, so no two want the same name: f0
            // becomes 20040123-090000 and f61 becomes 20040123-090101.
            WriteFile(photos / ("p/f" + std::to_string(i) + ".jpg"), bytes, kNine + i);
        }
    }

    std::vector<std::string> RunArguments(const TempFolder& photos) const {
        if (GetParam().copy) {
            return {"--run", "--to", photos / "out", photos / "p"};
        }
        return {"--run", "--in-place", photos / "p"};
    }

    // The first file the run writes.
    std::string FirstDone(const TempFolder& photos) const {
        return GetParam().copy ? photos / "out/20040123-090000.jpg"
                               : photos / "p/20040123-090000.jpg";
    }
};

// The tool killed at random points of its run (before, during and after the operations), then
// --undo: every original is back, byte for byte with its time, no copy remains, and nothing
// else changed.
TEST_P(KilledRun, UndoAfterAKillBringsEveryOriginalBack) {
    constexpr int kKills = 12;
    // How long a whole run takes, so that the kills fall inside it.
    std::chrono::microseconds runTime{};
    {
        TempFolder home;
        TempFolder photos;
        MakeFiles(photos);
        testing_support::MakeFolder(photos / "out");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(testing_support::RunCli(RunArguments(photos), Environment(home)).exitCode, 0);
        runTime = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    }

    std::mt19937 random(20261214);
    int killedMidRun = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        TempFolder home;
        TempFolder photos;
        MakeFiles(photos);
        WriteFile(photos / "out/other.jpg", "not the run's", kNine);
        const auto before = Snapshot(photos.Path());

        CliProcess cli(RunArguments(photos), Environment(home));
        // Most kills come after the first operation; some while the tool starts and plans.
        if (kill % 4 != 0) {
            while (!Exists(FirstDone(photos))) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        // Within half a run's time: the wait for the first operation has already taken the
        // start and the plan, and a loaded machine stretches what is left less than it.
        std::uniform_int_distribution<long> delay(0, runTime.count() / 2);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        cli.Signal(SIGKILL);
        const CliResult killed = cli.Wait();
        const bool midRun = killed.exitCode == -1 && Exists(FirstDone(photos));
        killedMidRun += midRun ? 1 : 0;

        const CliResult undo = Undo(home);
        EXPECT_EQ(undo.exitCode, 0) << "kill " << kill << "\n" << undo.out << undo.err;
        EXPECT_EQ(Snapshot(photos.Path()), before) << "kill " << kill;
        EXPECT_EQ(Undo(home).out, "") << "a second --undo has nothing to take back";
    }
    EXPECT_GE(killedMidRun, kKills / 3) << "too few kills fell inside the run";
}

INSTANTIATE_TEST_SUITE_P(Runs, KilledRun,
                         ::testing::Values(KillCase{"Renames", false, 3000, 0},
                                           KillCase{"Copies", true, 1000, 16 << 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A renamed file changed after the run, and a file whose old name was taken, stay as they are;
// each has a row saying why, and the exit status says that not everything came back.
TEST_F(CliUndoTest, WhatChangedSinceTheRunIsLeftAloneWithARowSayingWhy) {
    TempFolder home;
    TempFolder photos;
    const std::string a = WriteFile(photos / "a.jpg", "a", kNine);
    const std::string b = WriteFile(photos / "b.jpg", "b", kNine + 60);
    const std::string c = WriteFile(photos / "c.jpg", "c", kNine + 120);
    ASSERT_EQ(
        testing_support::RunCli({"--run", "--in-place", photos.Path()}, Environment(home)).exitCode,
        0);
    const std::string aNew = photos / "20040123-090000.jpg";
    const std::string bNew = photos / "20040123-090100.jpg";
    const std::string cNew = photos / "20040123-090200.jpg";
    // Same time as before but 7 bytes instead of 1, so the change can't be noticed by the time
    // alone.
    WriteFile(aNew, "changed", kNine);
    // The run has moved b.jpg away, so this makes a new file under the freed name.
    WriteFile(b, "someone else's", kNine);

    const CliResult undo = Undo(home);
    EXPECT_EQ(undo.exitCode, 1);
    // The rows come in the reverse of the order the files were made in, c before b before a, and
    // the last line counts 1 success and 2 failures.
    EXPECT_EQ(Lines(undo.out),
              (std::vector<std::string>{"restored\t" + cNew + "\t" + c + "\t",
                                        "left alone\t" + bNew + "\t" + b + "\t元の名前'" + b +
                                            "'は既に使われているため、そのままにしました。",
                                        "left alone\t" + aNew + "\t" + a + "\t'" + aNew +
                                            "'は実行の後で変わったため、そのままにしました。",
                                        "終わりました。成功 1個 失敗2個"}));
    EXPECT_EQ(ReadFile(c), "c");
    EXPECT_EQ(ReadFile(aNew), "changed");
    EXPECT_EQ(ReadFile(bNew), "b");
    EXPECT_EQ(ReadFile(b), "someone else's");

    // The two files left alone are not kept for another try: the second undo has no rows and
    // succeeds.
    const CliResult again = Undo(home);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(ReadFile(bNew), "b") << "nothing is tried a second time";
}

// A data folder that cannot be made (its parent is a file): the run does not start, and the
// line names the folder it could not write in.
TEST_F(CliUndoTest, ARunWhoseJournalCannotBeWrittenNamesItsFolder) {
    TempFolder home;
    TempFolder photos;
    const std::string a = WriteFile(photos / "a.jpg", "a", kNine);
    const std::string blocked = WriteFile(home / "blocked", "a file, not a folder");
    const CliResult run =
        testing_support::RunCli({"--run", "--in-place", "--lang", "en", photos.Path()},
                                {"TZ=UTC0", "XDG_DATA_HOME=" + blocked + "/data"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot be written in '" + blocked + "/data/veltrane/'"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile(a), "a") << "nothing renamed";
}

// A journal whose copy line leads out of the run's destination: refused whole, with a line that
// names the path, and nothing touched.
TEST_F(CliUndoTest, AJournalLeadingOutOfItsFoldersIsRefused) {
    TempFolder home;
    TempFolder photos;
    TempFolder copies;
    WriteFile(photos / "a.jpg", "a", kNine);
    ASSERT_EQ(
        testing_support::RunCli({"--run", "--to", copies.Path(), photos.Path()}, Environment(home))
            .exitCode,
        0);
    const std::string journal = home / "data/veltrane/run-00000001.journal";
    std::string text = ReadFile(journal);
    const std::string copy = copies / "20040123-090000.jpg";
    const std::string forged = copies / "../20040123-090000.jpg";
    const auto at = text.find(copy);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, copy.size(), forged);
    WriteFile(journal, text);

    const CliResult undo = testing_support::RunCli({"--undo", "--lang", "en"}, Environment(home));
    EXPECT_EQ(undo.exitCode, 1);
    EXPECT_EQ(undo.out, "");
    EXPECT_NE(undo.err.find("names '" + forged + "', outside the folders of its run"),
              std::string::npos)
        << undo.err;
    EXPECT_TRUE(Exists(copy));
}

// --undo of a run taken back whole takes back the destination the run remembered for its
// folder: a dry run afterwards renames in place again. A destination remembered before the run
// (here by an earlier run) stays remembered.
TEST_F(CliUndoTest, AnUndoneRunForgetsOnlyTheDestinationItRemembered) {
    for (const bool rememberedBefore : {false, true}) {
        TempFolder home;
        TempFolder photos;
        TempFolder copies;
        const std::vector<std::string> run = {"--run", "--to", copies.Path(), photos.Path()};
        if (rememberedBefore) {
            WriteFile(photos / "first.jpg", "first", kNine - 60);
            ASSERT_EQ(testing_support::RunCli(run, Environment(home)).exitCode, 0);
        }
        WriteFile(photos / "a.jpg", "a", kNine);
        ASSERT_EQ(testing_support::RunCli(run, Environment(home)).exitCode, 0);
        ASSERT_TRUE(Exists(copies / "20040123-090000.jpg"));

        const CliResult undo = Undo(home);
        ASSERT_EQ(undo.exitCode, 0) << undo.out << undo.err;
        EXPECT_FALSE(Exists(copies / "20040123-090000.jpg"));
        const CliResult plan = testing_support::RunCli({photos.Path()}, Environment(home));
        const std::string copyRow = photos / "a.jpg\t*COPY*\t20040123-090000.jpg";
        EXPECT_EQ(plan.out.find(copyRow) != std::string::npos, rememberedBefore)
            << "remembered before: " << rememberedBefore << "\n"
            << plan.out;
    }
}

TEST_F(CliUndoTest, WithoutARunThereIsNothingToTakeBack) {
    TempFolder home;
    const CliResult undo = Undo(home);
    EXPECT_EQ(undo.exitCode, 0);
    EXPECT_EQ(undo.out, "");
    EXPECT_NE(undo.err.find("元に戻せる実行はありません。"), std::string::npos) << undo.err;
    // --undo takes no path; an extra argument gives status 2, unlike the 1 of an undo that left
    // files alone.
    EXPECT_EQ(testing_support::RunCli({"--undo", "x"}, Environment(home)).exitCode, 2);
}

}  // namespace
