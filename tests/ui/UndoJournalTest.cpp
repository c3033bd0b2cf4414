// Taking runs back in the window: the summary box's Cancel, the list menu's item, and the
// question at start-up about a run whose process was killed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "plan/PathName.h"
#include "run/JournalFormat.h"
#include "run/JournalUndo.h"
#include "sys/Folders.h"
#include "tests/ui/MainDialogFixture.h"

namespace testing_support {
namespace {

class UndoJournal : public MainDialogTest {
protected:
    std::string JournalFolder() const { return sys::DataFolder(); }

    struct Rename {
        std::string from;
        std::string to;
    };

    // The journal a run over sources (as the user gave them; none in a journal of an earlier
    // version) leaves when it was killed after its renames: no end, and a writer that is gone
    // (no process has the number 0).
    void KilledRunRenamed(const std::vector<Rename>& renames,
                          const std::vector<std::string>& sources = {}) {
        std::string journal = JournalHeaderLine(0);
        for (const std::string& source : sources) {
            journal += JournalSourceLine(source);
        }
        for (const Rename& rename : renames) {
            const auto status = sys::StatusOf(rename.from);
            ASSERT_TRUE(status);
            ASSERT_EQ(std::rename(rename.from.c_str(), rename.to.c_str()), 0);
            journal += JournalOperationLine(
                {{rename.from, rename.to, false, status->size, status->modified}});
        }
        journal += kJournalBegin;
        for (std::size_t i = 0; i < renames.size(); ++i) {
            journal += JournalOutcomeLine(i, {0, {}});
        }
        WriteFile(JournalFolder() + "run-00000001.journal", journal);
    }

    std::string a = WriteFile(photos / "a.jpg", "a", kFirst);
    std::string renamed = photos / "20040123-102334.jpg";
};

TEST_F(UndoJournal, AtStartUpTheWindowOffersToTakeBackARunThatNeverEnded) {
    KilledRunRenamed({{a, renamed}});
    prompter.answers = {ui::Answer::Yes};
    CVeltraneDlg& window = Open({photos.Path()});

    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(
        prompter.asked[0].text,
        "前回の'" + photos.Path() + "'での実行は終わる前に止まりました。その実行を元に戻しますか？")
        << "the folder named without a trailing separator";
    EXPECT_EQ(prompter.asked[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompter.asked[1].text, "1個のファイルを元に戻しました。") << "as the menu's undo";
    EXPECT_EQ(ReadFile(a), "a");
    EXPECT_FALSE(Exists(renamed));
    ASSERT_EQ(window.ListView().GetCount(), 1);
    EXPECT_EQ(Cell(0, 0), a) << "the plan shows the file under its old name";
}

// A killed run over two folders of a card is named at start-up by both, as the user gave them and
// as the menu's undo names them; once taken back, the box says how many files got their names back.
TEST_F(UndoJournal, TheQuestionAtStartUpNamesTheSourcesOfTheKilledRunAndTellsWhatItRestored) {
    const std::string canon = photos / "card/DCIM/100CANON";
    const std::string nikon = photos / "card/DCIM/101NIKON";
    const std::string b = WriteFile(canon + "/b.jpg", "b", kFirst + 60);
    const std::string c = WriteFile(nikon + "/c.jpg", "c", kFirst + 120);
    KilledRunRenamed({{b, canon + "/20040123-102434.jpg"}, {c, nikon + "/20040123-102534.jpg"}},
                     {canon, nikon + "/"});
    prompter.answers = {ui::Answer::Yes};
    Open({canon});

    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[0].text, "前回の'" + canon + "'、'" + nikon +
                                          "'での実行は終わる前に止まりました。"
                                          "その実行を元に戻しますか？");
    EXPECT_EQ(prompter.asked[1].text, "2個のファイルを元に戻しました。");
    EXPECT_EQ(ReadFile(b), "b");
    EXPECT_EQ(ReadFile(c), "c");
}

TEST_F(UndoJournal, NoKeepsTheRunAndTheQuestionIsNotAskedAgain) {
    KilledRunRenamed({{a, renamed}});
    prompter.answers = {ui::Answer::No};
    Open({photos.Path()});
    CloseDialog();
    Open({photos.Path()});

    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(Exists(renamed));
    EXPECT_EQ(FindLastRun(JournalFolder()).state, LastRunState::Ended)
        << "it can still be taken back from the menu";
}

TEST_F(UndoJournal, TheMenuItemTakesBackTheLastRunAndIsOffOnceNothingIsLeft) {
    CVeltraneDlg& window = Open({photos.Path()});
    window.OpenContextMenu(window.FileList(), wxPoint(5, 5));
    EXPECT_FALSE(window.ContextMenu().IsEnabled(ids::kMenuUndoLastRun)) << "no run yet";

    prompter.answers = {ui::Answer::Ok};  // the summary box
    window.OnOK();
    ASSERT_TRUE(Exists(renamed));
    // The menu item asks first, naming the run, and says afterwards what it did.
    prompter.answers = {ui::Answer::No};
    prompter.menuChoices = {ids::kMenuUndoLastRun};
    window.OpenContextMenu(window.FileList(), wxPoint(5, 5));
    ASSERT_EQ(prompter.asked.size(), 2u);
    const std::string& question = prompter.asked[1].text;
    EXPECT_NE(question.find("'" + photos.Path() + "'で実行した1個のファイル"), std::string::npos)
        << question;
    EXPECT_TRUE(Exists(renamed)) << "No leaves the run as it is";

    prompter.answers = {ui::Answer::Yes, ui::Answer::Ok};
    prompter.menuChoices = {ids::kMenuUndoLastRun};
    window.OpenContextMenu(window.FileList(), wxPoint(5, 5));
    EXPECT_EQ(ReadFile(a), "a");
    EXPECT_FALSE(Exists(renamed));
    ASSERT_EQ(prompter.asked.size(), 4u);
    EXPECT_EQ(prompter.asked[3].text, "1個のファイルを元に戻しました。");

    window.OpenContextMenu(window.FileList(), wxPoint(5, 5));
    EXPECT_FALSE(window.ContextMenu().IsEnabled(ids::kMenuUndoLastRun)) << "taken back already";
}

// A run over two folders of a card is named by both, as the user gave them.
TEST_F(UndoJournal, TheMenusQuestionNamesTheSourcesOfTheRun) {
    const std::string canon = photos / "card/DCIM/100CANON";
    const std::string nikon = photos / "card/DCIM/101NIKON";
    WriteFile(canon + "/b.jpg", "b", kFirst + 60);
    WriteFile(nikon + "/c.jpg", "c", kFirst + 120);
    CVeltraneDlg& window = Open({canon, nikon});
    prompter.answers = {ui::Answer::Ok};  // the summary
    window.OnOK();
    prompter.answers = {ui::Answer::No};
    prompter.menuChoices = {ids::kMenuUndoLastRun};
    window.OpenContextMenu(window.FileList(), wxPoint(5, 5));
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_NE(
        prompter.asked[1].text.find("'" + canon + "'、'" + nikon + "'で実行した2個のファイル"),
        std::string::npos)
        << prompter.asked[1].text;
}

TEST_F(UndoJournal, CancelInTheSummaryNamesTheFilesItCouldNotRestore) {
    const std::string b = WriteFile(photos / "b.jpg", "b", kFirst + 60);
    CVeltraneDlg& window = Open({photos.Path()});
    // While the summary is read, someone gives b's old name to another file.
    prompter.whileAsking = [&] {
        if (!Exists(b)) {
            WriteFile(b, "someone else's", kFirst);
        }
    };
    prompter.answers = {ui::Answer::Cancel};
    window.OnOK();

    EXPECT_EQ(ReadFile(a), "a");
    EXPECT_EQ(ReadFile(photos / "20040123-102434.jpg"), "b") << "left where the run put it";
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].text, "1個のファイルを元に戻せませんでした。\n元の名前'" + b +
                                          "'は既に使われているため、そのままにしました。\n");
    EXPECT_EQ(FindLastRun(JournalFolder()).state, LastRunState::None) << "taken back";
}

// A run taken back whole takes back the destination it remembered for its folder, in the table
// too: the window opened again renames in place. One remembered before the run stays.
TEST_F(UndoJournal, TakingARunBackForgetsOnlyTheDestinationItRemembered) {
    for (const bool rememberedBefore : {false, true}) {
        SCOPED_TRACE(rememberedBefore ? "remembered before" : "chosen for the run");
        TempFolder destination;
        if (rememberedBefore) {
            WriteFile(TablePath(), "\nDestDir," + destination.Path() + "\nDirMap," + photos.Path() +
                                       "," + destination.Path() + "\n");
        } else {
            std::filesystem::remove(TablePath());
        }
        CVeltraneDlg& window = Open({photos.Path()});
        prompter.folders = {destination.Path()};
        Press(ids::kDestinationBrowse);
        ASSERT_TRUE(window.Model().copyMode);
        prompter.answers = {ui::Answer::Ok};  // the summary
        window.OnOK();
        ASSERT_TRUE(Exists(destination / "20040123-102334.jpg"));
        prompter.answers = {ui::Answer::Yes, ui::Answer::Ok};  // the menu's question, its report
        prompter.menuChoices = {ids::kMenuUndoLastRun};
        window.OpenContextMenu(window.FileList(), wxPoint(5, 5));
        ASSERT_FALSE(Exists(destination / "20040123-102334.jpg")) << "the copy was taken back";
        CloseDialog();

        CVeltraneDlg& again = Open({photos.Path()});
        EXPECT_EQ(again.DestinationList().SelectedItem() > 0, rememberedBefore);
        EXPECT_EQ(again.Model().copyMode, rememberedBefore);
        CloseDialog();
    }
}

// A run that could not be taken back does not start: the window says why before anything is
// touched.
TEST_F(UndoJournal, ARunWhoseJournalCannotBeWrittenIsRefusedInAMessageBox) {
#ifdef _WIN32
    GTEST_SKIP() << "the data folder is the program's own folder, which the test cannot block";
#else
    std::string folder = JournalFolder();
    folder.pop_back();
    std::filesystem::remove_all(folder);
    WriteFile(folder, "a file where the data folder should be");
    CVeltraneDlg& window = Open({photos.Path()});
    window.OnOK();

    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(prompter.asked[0].text.find("実行しませんでした"), std::string::npos)
        << prompter.asked[0].text;
    EXPECT_EQ(ReadFile(a), "a") << "nothing renamed";
    EXPECT_FALSE(Exists(renamed));
    std::filesystem::remove(folder);
#endif
}

}  // namespace
}  // namespace testing_support
