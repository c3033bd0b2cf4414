/*
 * Checks the reading and the writing of one CSV line, each from its own table of cases. The reader
 * is lenient: it takes two kinds of quotes, quotes that open inside a field and quotes left open.
 * The writer is strict: it puts every field in double quotes, ends the line with CR LF and refuses
 * fields that could not stand on one line.
 */
#include "store/CsvLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ParseCase {
    const char* name;
    std::string line;
    KstRecord fields;
};

// GoogleTest finds this by the argument's type and calls it to show a case in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseCsvLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCsvLineTest, GivesFields) {
    EXPECT_EQ(ParseCsvLine(GetParam().line), GetParam().fields);
}

// A doubled double quote stands for one, but a doubled apostrophe does not: in 'it''s' the second
// apostrophe closes the section and the third opens another, giving its. At the start of a field
// "" is an empty section, so ""a gives a, while a""b gives a"b. An empty field is kept in the
// middle and dropped at the end. In the Shift-JIS case the byte 5c is the second half of a
// character and must not be taken for a backslash.
const ParseCase parseCases[] = {
    {"QuotedFields", R"("DestDir","C:\photos")", {"DestDir", R"(C:\photos)"}},
    {"DoubledDoubleQuote", R"("a""b")", {R"(a"b)"}},
    {"OneDoubleQuote", R"("""")", {R"(")"}},
    {"ApostrophesOpenAndClose", "'it''s'", {"its"}},
    {"ApostropheInsideDoubleQuotes", R"("it's")", {"it's"}},
    {"DoubleQuoteInsideApostrophes", R"('say "hi"')", {R"(say "hi")"}},
    {"DoubledDoubleQuoteInsideApostrophes", R"('a""b')", {R"(a"b)"}},
    {"DoubledDoubleQuoteUnquoted", R"(a""b)", {R"(a"b)"}},
    {"EmptySectionAtFieldStart", R"(""a)", {"a"}},
    {"SectionsAnywhereInAField", R"(ab"c,d"e)", {"abc,de"}},
    {"CommaInsideQuotes", R"("a,b",c)", {"a,b", "c"}},
    {"UnquotedEmptyMiddleField", "a,,b", {"a", "", "b"}},
    {"TrailingCommaAddsNoField", "a,b,", {"a", "b"}},
    {"QuotedEmptyMiddleField", R"("a","","b")", {"a", "", "b"}},
    {"QuotedEmptyLastFieldIsDropped", R"("a","")", {"a"}},
    {"EmptyLine", "", {}},
    {"QuoteLeftOpenEndsWithTheLine", R"("a,b)", {"a,b"}},
    {"CarriageReturnEndsTheLine", "a,b\rc", {"a", "b"}},
    {"NulEndsTheLine", std::string("a\0b", 3), {"a"}},
    {"ShiftJisBytesUntouched", "\"\x95\x5c\",\x81\x40", {"\x95\x5c", "\x81\x40"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ParseCsvLineTest, testing::ValuesIn(parseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line of another program may hold millions of fields; a record keeps the first ones only.
TEST(ParseCsvLine, KeepsTheFirstFieldsOfALineOfVeryMany) {
    std::string line;
    for (std::size_t i = 0; i < 3 * kMostCsvFields; ++i) {
        line += "f" + std::to_string(i) + ",";
    }
    const KstRecord fields = ParseCsvLine(line);
    ASSERT_EQ(fields.size(), kMostCsvFields);
    EXPECT_EQ(fields.front(), "f0");
    EXPECT_EQ(fields.back(), "f" + std::to_string(kMostCsvFields - 1));
    // Empty fields count towards the limit as well. The line has 1,048,576 commas, so the check
    // holds only while the limit is below that.
    EXPECT_EQ(ParseCsvLine(std::string(1 << 20, ',')).size(), kMostCsvFields);
}

struct WriteCase {
    const char* name;
    KstRecord fields;
    std::string line;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class AppendCsvLineTest : public testing::TestWithParam<WriteCase> {};

TEST_P(AppendCsvLineTest, QuotesEveryFieldAndEndsWithCrLf) {
    // The text is not empty at the start, which shows that the line is appended and what was there
    // stays.
    std::string text = "before\r\n";
    EXPECT_TRUE(AppendCsvLine(GetParam().fields, text));
    EXPECT_EQ(text, "before\r\n" + GetParam().line);
}

const WriteCase writeCases[] = {
    {"TwoFields", {"DestDir", R"(C:\photos)"}, "\"DestDir\",\"C:\\photos\"\r\n"},
    {"DoubleQuoteInside", {R"(a"b)"}, "\"a\"\"b\"\r\n"},
    {"OneDoubleQuote", {R"(")"}, "\"\"\"\"\r\n"},
    {"ApostropheAndComma", {"it's, ok"}, "\"it's, ok\"\r\n"},
    {"EmptyFields", {"", ""}, "\"\",\"\"\r\n"},
    {"NoFields", {}, "\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Records, AppendCsvLineTest, testing::ValuesIn(writeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppendCsvLine, RefusesFieldsThatWouldBreakTheLine) {
    // The reader stops at a carriage return or NUL, so the rest of such a field would be lost. The
    // explicit length 3 keeps the NUL in the string; without it the literal would end after "a".
    for (const std::string& bad :
         {std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3)}) {
        std::string text = "kept";
        // The first field is fine and only the second is refused, so the text must stay free of a
        // half-written line.
        EXPECT_FALSE(AppendCsvLine({"DestDir", bad}, text));
        EXPECT_EQ(text, "kept");
    }
}

}  // namespace
