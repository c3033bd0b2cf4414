// The forms of new names read and written, and the parts of a name that come from outside.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plan/BaseName.h"
#include "plan/NameFormat.h"
#include "plan/NameParts.h"
#include "plan/NamingProfile.h"
#include "plan/NumberCounters.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

// The time the format tests give a file: 10:23:34 on 23 January 2004, written as eight digits, a
// hyphen and six digits. The first eight characters are the key of its day and the first six the
// key of its month.
constexpr const char* kStamp = "20040123-102334";

// A format read from a profile arrives as a plain integer, so NameFormatOf gives nothing outside 0
// to 4 instead of casting whatever it is handed.
TEST(NameFormat, ProfileIndexesAndWidths) {
    EXPECT_EQ(NameFormatOf(0), NameFormat::Stamp);
    EXPECT_EQ(NameFormatOf(4), NameFormat::Keep);
    EXPECT_FALSE(NameFormatOf(-1));
    EXPECT_FALSE(NameFormatOf(5));
    struct Case {
        NameFormat format;
        int chosen;
        int digits;
    };
    // A chosen width of 0 stands for the form's own: 4 digits for a day, 5 for a month, 6 for a
    // plain number. Widths 2 and 7 are taken as they are, while 1 and 8 fall back to the form's
    // own width and are not clamped to the nearest: a plain number asked for 8 digits gets 6.
    const Case cases[] = {
        {NameFormat::DayNumber, 0, 4}, {NameFormat::MonthNumber, 0, 5}, {NameFormat::Number, 0, 6},
        {NameFormat::DayNumber, 2, 2}, {NameFormat::Number, 7, 7},      {NameFormat::Number, 8, 6},
        {NameFormat::DayNumber, 1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DigitsOf(c.format, c.chosen), c.digits) << static_cast<int>(c.format) << c.chosen;
    }
    EXPECT_EQ(NumberedBase("20040123", 1, 4), "20040123_0001");
    // The width is a minimum. 10000 needs five digits where four are asked for and is written
    // whole, since cutting it would give the name of another number.
    EXPECT_EQ(NumberedBase("20040123", 10000, 4), "20040123_10000");
    // With an empty key the underscore goes too, so a plain number begins with its digits.
    EXPECT_EQ(NumberedBase("", 7, 6), "000007");
    EXPECT_EQ(CountKeyOf(NameFormat::DayNumber, kStamp), "20040123");
    EXPECT_EQ(CountKeyOf(NameFormat::MonthNumber, kStamp), "200401");
    // An empty key and no key differ: plain numbers share the one count under the empty key, while
    // a stamp has no count at all and gives nothing.
    EXPECT_EQ(CountKeyOf(NameFormat::Number, kStamp), "");
    EXPECT_FALSE(CountKeyOf(NameFormat::Stamp, kStamp));
}

// ReadNumberedName undoes NumberedBase: from a base name it gets back the key and the number. Text
// may follow the digits only after an underscore, as an old name that was kept does.
TEST(NameFormat, NamesReadBack) {
    struct Case {
        NameFormat format;
        const char* baseName;
        // Nothing here means that the name must not be read as this form, and the key of that row
        // is then not compared.
        std::optional<std::int64_t> number;
        const char* key = "";
    };
    // "20040123_12345" reads as 12345 although a day's number has four digits by default, because
    // numbers may outgrow their width. A day's name must not be read as a plain number: the count
    // of its folder would jump to 20040124.
    const Case cases[] = {
        {NameFormat::DayNumber, "20040123_0001", 1, "20040123"},
        {NameFormat::DayNumber, "20040123_0042_IMG_1", 42, "20040123"},
        {NameFormat::DayNumber, "20040123_12345", 12345, "20040123"},
        {NameFormat::DayNumber, "20040123_1", std::nullopt},      // one digit
        {NameFormat::DayNumber, "20040123_0001a", std::nullopt},  // not followed by _ or the end
        {NameFormat::DayNumber, "20041323_0001", std::nullopt},   // no month 13
        {NameFormat::DayNumber, "20040123-0001", std::nullopt},
        {NameFormat::DayNumber, "20040123-102334", std::nullopt},
        {NameFormat::MonthNumber, "200401_00001", 1, "200401"},
        {NameFormat::MonthNumber, "20040123_0001", std::nullopt},
        {NameFormat::Number, "000001", 1},
        {NameFormat::Number, "000001_IMG_1", 1},
        {NameFormat::Number, "20040123_0001", std::nullopt},  // a day's name, not 20040123
        {NameFormat::Number, "200401_00001", std::nullopt},
        {NameFormat::Number, "IMG_0001", std::nullopt},
        {NameFormat::Number, "9999999999999999999", std::nullopt},  // too large
        {NameFormat::Stamp, "20040123_0001", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = ReadNumberedName(c.format, c.baseName);
        // The assertion ends the test at the first row where only one side has a value, so the
        // dereference of the expected number below is reached only when there is one.
        ASSERT_EQ(read.has_value(), c.number.has_value()) << c.baseName;
        if (read) {
            EXPECT_EQ(read->number, *c.number) << c.baseName;
            EXPECT_EQ(read->key, c.key) << c.baseName;
        }
    }
}

// HasFormat is stricter than reading a number back: the key must be that of the file's own time,
// and the digits must be just those the chosen width would write.
TEST(NameFormat, ANameOfTheChosenFormAndItsOwnTimeIsKept) {
    struct Case {
        NameFormat format;
        int digits;
        const char* baseName;
        bool kept;
    };
    // Digits of 0 mean the form's own width. Number 1 in four digits is "0001", so "001" and
    // "00001" are both refused, while 10000 fills five digits without a leading zero and passes.
    // With three digits chosen, 9 would be "009", so "000009" is not kept.
    const Case cases[] = {
        {NameFormat::DayNumber, 0, "20040123_0001", true},
        {NameFormat::DayNumber, 0, "20040123_0001_IMG_1", true},
        {NameFormat::DayNumber, 0, "20040124_0001", false},   // another day than the file's
        {NameFormat::DayNumber, 0, "20040123_001", false},    // three digits where four are
        {NameFormat::DayNumber, 0, "20040123_00001", false},  // a wider number has no zero first
        {NameFormat::DayNumber, 0, "20040123_10000", true},
        {NameFormat::DayNumber, 2, "20040123_01", true},
        {NameFormat::MonthNumber, 0, "200401_00009", true},
        {NameFormat::MonthNumber, 0, "200402_00009", false},
        {NameFormat::Number, 0, "000009", true},
        {NameFormat::Number, 3, "000009", false},
        {NameFormat::Stamp, 0, "20040123-102334_trip", true},
        {NameFormat::Stamp, 0, "20040123_0001", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasFormat(c.format, c.digits, c.baseName, kStamp), c.kept) << c.baseName;
    }
}

// CheckAffix judges what a user types as prefix or suffix. It changes nothing and reports the kind
// of fault with the character that caused it, so that a message can show it.
TEST(NameParts, PrefixesAndSuffixesAreRefusedWithTheirReason) {
    struct Case {
        std::string text;
        std::optional<NamePartFault> fault;
        // Stays empty for a text that is too long, where no single character is to blame.
        std::string character = "";
    };
    // No path syntax is set here, so both '/' and '\\' have to be refused whatever separator the
    // platform uses. An empty text passes, as it means no prefix. Spaces matter only at the ends,
    // and a dot only as the last character. The limit lies between 64 bytes, still accepted, and
    // 65.
    const Case cases[] = {
        {"", std::nullopt},
        {"trip_", std::nullopt},
        {"旅行 2004", std::nullopt},
        {"a/b", NamePartFault::Separator, "/"},
        {"..\\x", NamePartFault::Separator, "\\"},
        {"a\tb", NamePartFault::Control, "\t"},
        {"a\x7f", NamePartFault::Control, "\x7f"},
        {"a:b", NamePartFault::Reserved, ":"},
        {"a*", NamePartFault::Reserved, "*"},
        {"<", NamePartFault::Reserved, "<"},
        {"\"", NamePartFault::Reserved, "\""},
        {" a", NamePartFault::LeadingSpace, " "},
        {"a ", NamePartFault::TrailingSpace, " "},
        {"a.", NamePartFault::TrailingDot, "."},
        {".a", std::nullopt},
        {std::string(64, 'x'), std::nullopt},
        {std::string(65, 'x'), NamePartFault::TooLong},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckAffix(c.text);
        ASSERT_EQ(refusal.has_value(), c.fault.has_value()) << c.text;
        if (refusal) {
            EXPECT_EQ(refusal->fault, *c.fault) << c.text;
            EXPECT_EQ(refusal->character, c.character) << c.text;
        }
    }
}

TEST(NameParts, TheSecondByteOfADoubleByteCharacterIsNoSeparator) {
    const testing_support::ScopedPlatform platform(sys::CodePage::ShiftJis,
                                                   sys::PathSyntax::Windows);
    const std::string hyou = testing_support::kHyouShiftJis;  // 表: 0x95 0x5C
    // A search byte by byte would find 0x5C inside the character and refuse it as a separator.
    EXPECT_FALSE(CheckAffix(hyou));
    EXPECT_FALSE(CheckAffix("a" + hyou));
    // Only the '/' is replaced. Changing the 0x5C as well would leave the lead byte 0x95 without
    // its second half.
    EXPECT_EQ(SanitisedNamePart(hyou + "/x"), hyou + "_x");
    // The bytes are 95 5C 5C: the first two are one character, the last a real separator that
    // still has to be found.
    const auto refusal = CheckAffix(hyou + "\\");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->fault, NamePartFault::Separator);
}

// Values that come from files are repaired instead of refused, one "_" for each character that a
// name cannot hold. The dots in "Canon/../x" may stay, because without separators around them they
// are plain text inside one name.
TEST(NameParts, AFilesValueNeverMakesAPath) {
    EXPECT_EQ(SanitisedNamePart("Canon/../x"), "Canon_.._x");
    // Nine characters are replaced, the last of them the control character 0x01. Its escape ends
    // before the j, which is no hexadecimal digit.
    EXPECT_EQ(SanitisedNamePart("a\\b:c*d?e|f<g>h\"i\x01j"), "a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(SanitisedNamePart("Canon EOS 5D"), "Canon EOS 5D");
}

// A counter gives one more than the highest number that names of the same prefix, suffix and key
// have in the folder.
TEST(NumberCounters, ContinueAfterTheHighestOfTheirKeyInTheFolder) {
    testing_support::NativePlatform native;
    testing_support::TempFolder folder;
    // The second name shows how much may surround a number: the old name after it, then the
    // suffix, then two extensions. It still counts as 5, which makes the next number of that day
    // 6.
    for (const char* name : {"P20040123_0002S.jpg", "P20040123_0005_IMG_1S.JPG.xmp",
                             "20040123_0009.jpg", "P20040124_0007S.jpg", "Pnotes.txt"}) {
        testing_support::WriteFile(folder / name, "x");
    }
    NumberCounters numbers(NameFormat::DayNumber, "P", "S");
    EXPECT_EQ(numbers.Next(folder.Path(), "20040123"), 6);  // 0009 has no prefix
    EXPECT_EQ(numbers.Next(folder.Path(), "20040124"), 8);
    // No name of this day exists in the folder, so its count begins at 1.
    EXPECT_EQ(numbers.Next(folder.Path(), "20040125"), 1);
    // Next only looks and takes nothing: the 24th gives 8 here and again further down. A number is
    // spent when Used reports it, so a caller has to do that before asking for the next one.
    numbers.Used(folder.Path(), "20040123", 6);
    EXPECT_EQ(numbers.Next(folder.Path(), "20040123"), 7);
    // A folder that does not exist counts as one without numbers and is no error.
    EXPECT_EQ(numbers.Next(folder / "missing", "20040123"), 1);
    // A key before the others, a folder asked for between two of another, one known empty.
    numbers.Used(folder.Path(), "20040101", 3);
    // The folder 2004 is not made on disk. Declared empty, it counts by the numbers used in it
    // alone: after 1 comes 2, and a day without any starts at 1.
    numbers.KnownEmpty(folder / "2004");
    numbers.Used(folder / "2004", "20040123", 1);
    EXPECT_EQ(numbers.Next(folder.Path(), "20040101"), 4);
    EXPECT_EQ(numbers.Next(folder.Path(), "20040123"), 7);
    EXPECT_EQ(numbers.Next(folder.Path(), "20040124"), 8);
    EXPECT_EQ(numbers.Next(folder / "2004", "20040123"), 2);
    EXPECT_EQ(numbers.Next(folder / "2004", "20040124"), 1);
}

TEST(ExampleName, FollowsEveryChoice) {
    // A date folder is joined as the rows join it: '/' here.
    const testing_support::ScopedPlatform platform(sys::CodePage::Utf8, sys::PathSyntax::Posix);
    struct Case {
        NamingOptions naming;
        bool keepName;
        const char* example;
    };
    // The sample is a file IMG_1234.JPG of 10:23:34 on 23 January 2004, with 1 as its number.
    // Options left out of a row keep their defaults, so an empty list gives a stamp without
    // folders. A chosen width of 2 turns the month's 00001 into 01.
    const Case cases[] = {
        {{}, false, "20040123-102334.JPG"},
        {{}, true, "20040123-102334_IMG_1234.JPG"},
        {{NameFormat::DayNumber}, true, "20040123_0001_IMG_1234.JPG"},
        {{NameFormat::MonthNumber, "", "", 2}, false, "200401_01.JPG"},
        {{NameFormat::Number, "P", "S"}, false, "P000001S.JPG"},
        {{NameFormat::Keep, "trip_", "_x"}, true, "trip_IMG_1234_x.JPG"},
        {{.format = NameFormat::DayNumber, .folders = DateFolders::YearMonth},
         true,
         "2004/01/20040123_0001_IMG_1234.JPG"},
        {{.folders = DateFolders::Date}, false, "2004-01-23/20040123-102334.JPG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExampleName(c.naming, c.keepName), c.example);
    }
}

TEST(NamingProfile, KeepsTheChoicesAndRefusesWhatAHandMadeProfileGetsWrong) {
    testing_support::NativePlatform native;
    testing_support::TempFolder folder;
    const std::string file = folder / "veltrane.ini";
    {
        // This profile ends with the block, so the reads below go through a new object on the same
        // file and not through values this one may still hold.
        sys::Profile profile(file);
        EXPECT_EQ(ReadNamingOptions(profile).format, NameFormat::Stamp);  // nothing kept yet
        // The '=' inside the prefix must come back as part of the value, so a line of the file may
        // be split at its first '=' only.
        ASSERT_TRUE(WriteNamingOptions(profile, {NameFormat::MonthNumber, "旅=1_", "_x", 3}));
    }
    const NamingOptions read = ReadNamingOptions(sys::Profile(file));
    EXPECT_EQ(read.format, NameFormat::MonthNumber);
    EXPECT_EQ(read.prefix, "旅=1_");
    EXPECT_EQ(read.suffix, "_x");
    EXPECT_EQ(read.digits, 3);

    // Each value is wrong in its own way: 9 is no format, "../" holds a separator, "a." ends in a
    // dot and 12 is no width. Each falls back to its own default, and the width of 0 then means
    // the form's own.
    testing_support::WriteFile(file, "[CONFIG]\nNAMEFORMAT=9\nPREFIX=../\nSUFFIX=a.\nDIGITS=12\n");
    const NamingOptions edited = ReadNamingOptions(sys::Profile(file));
    EXPECT_EQ(edited.format, NameFormat::Stamp);
    EXPECT_EQ(edited.prefix, "");
    EXPECT_EQ(edited.suffix, "");
    EXPECT_EQ(edited.digits, 0);
}

}  // namespace
