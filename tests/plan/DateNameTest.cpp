/*
 * Checks how a file's time becomes its new name, from the text helpers up to the planning of one
 * file. The first tests feed IsStampName, NextSuffixedName and FormatStamp with fixed values. The
 * PlanFileTest ones put real files in a temporary folder, call PlanFile through the fixture's
 * Plan, and look at its two results: the entries to carry out and the rows to show. A file that
 * needs no work, or can't be planned, still gets a row but no entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "plan/DateName.h"
#include "plan/MemoryListView.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::TimeZone;
using testing_support::WriteFile;

constexpr std::int64_t kTime = 1074853414;  // 2004-01-23 10:23:34 UTC
constexpr const char* kStamp = "20040123-102334";

TEST(IsStampName, ReadsSixNumbersAtFixedPlaces) {
    struct Case {
        const char* baseName;
        bool isStamp;
    };
    // Most refused rows break one number just past its range: years 1969 and 2100, month 13, days
    // 0 and 32, hour 24, minute 60, second 60. The others are too short or have letters where
    // digits belong.
    const Case cases[] = {
        {"20040123-102334", true},  {"20040123-102334_trip", true},
        {"20040123_102334", true},   // byte 8 is not looked at
        {"20040231-000000", true},   // the day is not tested against the month
        {"2004012-102334", false},   // 14 bytes
        {"20041323-102334", false},  // month 13
        {"19690123-102334", false}, {"21000123-102334", false},
        {"20040100-102334", false}, {"20040132-102334", false},
        {"20040123-242334", false}, {"20040123-106034", false},
        {"20040123-102360", false}, {"20040123-000000", true},
        {"2004 1 1-102334", true},  // numbers read like atoi: blanks before digits
        {"IMG_20040123_10", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsStampName(c.baseName), c.isStamp) << c.baseName;
    }
}

TEST(NextSuffixedName, CountsThroughTheAlphabet) {
    struct Case {
        std::string baseName;
        std::string next;
    };
    // A name of 4 bytes or more that ends in an underscore and a small letter moves on to the next
    // letter. After _z an a is appended, giving _za; that no longer ends in a single letter, so
    // the next step adds a new _a. Capitals, digits and bytes above ASCII don't count as such a
    // letter.
    const Case cases[] = {
        {"X", "X_a"},
        {"20040123-102334", "20040123-102334_a"},
        {"20040123-102334_a", "20040123-102334_b"},
        {"20040123-102334_y", "20040123-102334_z"},
        {"20040123-102334_z", "20040123-102334_za"},
        {"20040123-102334_za", "20040123-102334_za_a"},
        {"abc_Z", "abc_Z_a"},
        {"abc_7", "abc_7_a"},
        {"_a", "_a_a"},    // shorter than 4 bytes
        {"ab_a", "ab_b"},  // exactly 4 bytes
        {"ab_\xE3", "ab_\xE3_a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextSuffixedName(c.baseName), c.next) << c.baseName;
    }
}

TEST(FormatStamp, UsesLocalTime) {
    {
        TimeZone utc("UTC0");
        EXPECT_EQ(FormatStamp(kTime), kStamp);
    }
    // POSIX zone strings count westward, so JST-9 is nine hours ahead of UTC and 10:23:34 becomes
    // 19:23:34.
    TimeZone tokyo("JST-9");
    EXPECT_EQ(FormatStamp(kTime), "20040123-192334");
    // A time before 1970 gives no stamp, which callers must test for before using the result.
    EXPECT_FALSE(FormatStamp(-1));
}

class PlanFileTest : public ::testing::Test {
protected:
    // Keeps the view together with the entries, so that a test can match a row with its entry.
    struct Planned {
        MemoryListView view;
        std::vector<RenameEntry> entries;
    };

    // An empty destination plans a rename in the source's own folder. The time is passed in and
    // not read from the file, so a test can plan with one that differs from the file's.
    Planned Plan(const std::string& source, bool copyMode = false, bool keepName = false,
                 const std::string& destination = {}, bool showFullPath = false,
                 std::int64_t time = kTime) {
        Planned planned;
        PlanFile(planned.view, copyMode, planned.entries, source, time,
                 {.keepName = keepName, .showFullPath = showFullPath}, PathName(destination));
        return planned;
    }

    // Set for the whole fixture, because the expected names hold the local time.
    TimeZone utc{"UTC0"};
    testing_support::NativePlatform native;
    TempFolder folder;
};

TEST_F(PlanFileTest, RenamesInPlaceToTheStamp) {
    const std::string source = WriteFile(folder / "IMG_12.JPG", "x", kTime);
    const Planned planned = Plan(source);
    ASSERT_EQ(planned.entries.size(), 1u);
    const RenameEntry& entry = planned.entries[0];
    EXPECT_EQ(entry.source, source);
    // Only the base name is replaced; the extension keeps its capitals.
    EXPECT_EQ(entry.destination, folder / "20040123-102334.JPG");
    EXPECT_FALSE(entry.copy);

    ASSERT_EQ(planned.view.GetCount(), 1);
    const ListRow& row = planned.view.GetRow(0);
    ASSERT_EQ(row.cells.size(), 3u);
    // The row carries the entry's ID, which is how a line in the list is traced back to its
    // operation.
    EXPECT_EQ(row.entryId, entry.GetID());
    EXPECT_EQ(row.cells[0].text, source);
    EXPECT_EQ(row.cells[1].text, "RENAME");
    EXPECT_EQ(row.cells[1].textColour, 0x01FF01u);
    EXPECT_EQ(row.cells[1].backColour, 0xFF6464u);
    EXPECT_EQ(row.cells[2].text, "20040123-102334.JPG");
    EXPECT_EQ(row.cells[2].textColour, 0x010101u);
    EXPECT_EQ(row.cells[2].backColour, 0u);
}

TEST_F(PlanFileTest, KeepsTheOldNameOnRequestAndShowsFullPaths) {
    const std::string source = WriteFile(folder / "IMG_12.JPG", "x", kTime);
    const Planned planned = Plan(source, false, true, {}, true);
    ASSERT_EQ(planned.entries.size(), 1u);
    // The old base name follows the stamp after an underscore, and the row shows the full
    // destination instead of the bare name.
    EXPECT_EQ(planned.entries[0].destination, folder / "20040123-102334_IMG_12.JPG");
    EXPECT_EQ(planned.view.GetRow(0).cells[2].text, folder / "20040123-102334_IMG_12.JPG");
}

TEST_F(PlanFileTest, CopiesIntoTheDestination) {
    const std::string source = WriteFile(folder / "in/IMG_12.jpg", "x", kTime);
    testing_support::MakeFolder(folder / "out");
    const Planned planned = Plan(source, true, false, folder / "out");
    ASSERT_EQ(planned.entries.size(), 1u);
    EXPECT_EQ(planned.entries[0].destination, folder / "out/20040123-102334.jpg");
    EXPECT_TRUE(planned.entries[0].copy);
    const ListRow& row = planned.view.GetRow(0);
    EXPECT_EQ(row.cells[1].text, "*COPY*");
    EXPECT_EQ(row.cells[1].textColour, 0x010101u);
    EXPECT_EQ(row.cells[1].backColour, 0x64C8FFu);
}

TEST_F(PlanFileTest, AFileAlreadyNamedAfterItsTimeIsLeftAlone) {
    for (const char* name : {"20040123-102334.JPG", "20040123-102334_trip.jpg"}) {
        const std::string source = WriteFile(folder / name, "x", kTime);
        const Planned planned = Plan(source);
        EXPECT_TRUE(planned.entries.empty()) << name;
        ASSERT_EQ(planned.view.GetCount(), 1);
        const ListRow& row = planned.view.GetRow(0);
        // An ID of 0 marks a row with no entry behind it.
        EXPECT_EQ(row.entryId, 0);
        EXPECT_EQ(row.cells[1].text, "  ＝  ");
        EXPECT_EQ(row.cells[1].textColour, 0xFFFFFFu);
        EXPECT_EQ(row.cells[1].backColour, 0xFF3232u);
        EXPECT_EQ(row.cells[2].text, name);
    }
}

TEST_F(PlanFileTest, AStampNameWithAnImpossibleMonthGetsANewStamp) {
    // Month 13 keeps this from passing as a stamp, so the file is treated like one with an
    // ordinary name.
    const std::string source = WriteFile(folder / "20041323-102334.jpg", "x", kTime);
    const Planned planned = Plan(source);
    ASSERT_EQ(planned.entries.size(), 1u);
    EXPECT_EQ(planned.entries[0].destination, folder / "20040123-102334.jpg");
}

TEST_F(PlanFileTest, ATakenNameGetsASuffixAndAnIdenticalCopyCountsAsThere) {
    const std::string source = WriteFile(folder / "in/a.jpg", "same", kTime);
    WriteFile(folder / "out/20040123-102334.jpg", "other file", kTime);
    // The search passes the plain stamp, whose file has other bytes, and stops at _a, which
    // already holds the same ones. Nothing is left to copy, and the row names the file that was
    // found.
    WriteFile(folder / "out/20040123-102334_a.jpg", "same", kTime);
    const Planned planned = Plan(source, true, false, folder / "out");
    EXPECT_TRUE(planned.entries.empty());
    EXPECT_EQ(planned.view.GetRow(0).cells[1].text, "  ＝  ");
    EXPECT_EQ(planned.view.GetRow(0).cells[2].text, "20040123-102334_a.jpg");
}

TEST_F(PlanFileTest, AfterTheWholeAlphabetTheSuffixGrows) {
    const std::string source = WriteFile(folder / "in/a.jpg", "mine", kTime);
    WriteFile(folder / "out/20040123-102334.jpg", "taken");
    // With the plain name this makes 27 taken names, none with the source's bytes, so the search
    // has to go past _z.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        WriteFile(folder / ("out/20040123-102334_" + std::string(1, letter) + ".jpg"), "taken");
    }
    const Planned planned = Plan(source, true, false, folder / "out");
    ASSERT_EQ(planned.entries.size(), 1u);
    EXPECT_EQ(planned.entries[0].destination, folder / "out/20040123-102334_za.jpg");
}

// Sizes that agree in their low 32 bits are still different sizes.
TEST_F(PlanFileTest, FilesFourGibibytesApartAreNotTakenForCopies) {
    const std::string source = WriteFile(folder / "in/clip.mov", "1", kTime);
    // The file has 4294967297 bytes against the source's 1, and the same time. A size cut to 32
    // bits would be 1 for both.
    testing_support::MakeSparseFile(folder / "out/20040123-102334.mov",
                                    (std::uint64_t{1} << 32) + 1, kTime);
    const Planned planned = Plan(source, true, false, folder / "out");
    ASSERT_EQ(planned.entries.size(), 1u);
    EXPECT_EQ(planned.entries[0].destination, folder / "out/20040123-102334_a.mov");
}

TEST_F(PlanFileTest, TwoFilesOfOneSecondArePlannedOntoTheSameName) {
    const std::string first = WriteFile(folder / "a.jpg", "1", kTime);
    const std::string second = WriteFile(folder / "b.jpg", "2", kTime);
    Planned planned;
    for (const std::string& source : {first, second}) {
        PlanFile(planned.view, false, planned.entries, source, kTime, {}, PathName());
    }
    ASSERT_EQ(planned.entries.size(), 2u);
    // Names are checked against the files on disk, not against entries planned earlier, so both
    // get 20040123-102334.jpg. Whoever carries out the entries must expect such a clash.
    EXPECT_EQ(planned.entries[0].destination, planned.entries[1].destination);
    EXPECT_LT(planned.entries[0].GetID(), planned.entries[1].GetID());
}

TEST_F(PlanFileTest, AMissingSourceBehindATakenNameCannotBeOpened) {
    WriteFile(folder / "20040123-102334.jpg", "there");
    const Planned planned = Plan(folder / "gone.jpg");
    EXPECT_TRUE(planned.entries.empty());
    ASSERT_EQ(planned.view.GetRow(0).cells.size(), 1u);
    // The row has a single cell, in which the message follows the path without a space.
    EXPECT_EQ(planned.view.GetRow(0).cells[0].text, folder / "gone.jpgcan't open this file!");
}

TEST_F(PlanFileTest, ATimeWithoutAStampIsReportedAndNotPlanned) {
    const std::string source = WriteFile(folder / "old.jpg", "x", kTime);
    // One day before 1970. The file on disk has a good time, so it is the time passed in that
    // decides.
    const Planned planned = Plan(source, false, false, {}, false, -86400);
    EXPECT_TRUE(planned.entries.empty());
    ASSERT_EQ(planned.view.GetCount(), 1);
    EXPECT_EQ(planned.view.GetRow(0).cells.size(), 1u);
    EXPECT_EQ(planned.view.GetRow(0).entryId, 0);
}

}  // namespace
