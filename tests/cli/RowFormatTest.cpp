#include "cli/RowFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScopedPlatform.h"

namespace {

// Under code page 932 the second byte of 表 (0x95 0x5C) has the value of '\'; escaping it would
// turn the character into another one followed by a stray backslash. JSON goes out in UTF-8.
TEST(RowFormat, DoubleByteCharactersGoOutWhole) {
    testing_support::ScopedPlatform windows(sys::CodePage::ShiftJis, sys::PathSyntax::Windows);
    const std::string hyou = testing_support::kHyouShiftJis;
    ListRow row;
    row.cells.push_back(MakeCell("C:\\" + hyou + "\\a\"b"));
    EXPECT_EQ(FormatRowTsv(row), "C:\\" + hyou + "\\a\"b");
    {
        testing_support::ScopedPlatform posix(sys::CodePage::ShiftJis, sys::PathSyntax::Posix);
        EXPECT_EQ(FormatRowTsv(row), "C:\\\\" + hyou + "\\\\a\"b");
    }
    const std::string hyouUtf8 = "\xE8\xA1\xA8";  // 表 in UTF-8, whatever the tests' literals are
    EXPECT_NE(FormatCellsJson(row).find("\"text\":\"C:\\\\" + hyouUtf8 + "\\\\a\\\"b\""),
              std::string::npos)
        << FormatCellsJson(row);
}

TEST(RowFormat, JsonIsUtf8WhateverTheCodePage) {
    testing_support::ScopedPlatform windows(sys::CodePage::ShiftJis, sys::PathSyntax::Windows);
    ListRow row;
    row.cells.push_back(MakeCell("\x8A\xAE\x97\xB9.JPG"));  // 完了.JPG
    EXPECT_NE(FormatCellsJson(row).find("\"text\":\"\xE5\xAE\x8C\xE4\xBA\x86.JPG\""),
              std::string::npos)
        << FormatCellsJson(row);
}

TEST(RowFormat, EveryBackslashIsEscapedUnderUtf8) {
    testing_support::ScopedPlatform posix(sys::CodePage::Utf8, sys::PathSyntax::Posix);
    ListRow row;
    row.cells.push_back(MakeCell("a\\b\x95\\"));
    EXPECT_EQ(FormatRowTsv(row), "a\\\\b\x95\\\\");
}

// The fallback error text ends in a line feed: every row stays one line of its cells.
TEST(RowFormat, LineBreaksAndTabsInACellAreEscaped) {
    testing_support::ScopedPlatform posix(sys::CodePage::Utf8, sys::PathSyntax::Posix);
    ListRow row;
    row.cells = {MakeCell("a\tb"), MakeCell("unknown error 16 (a -> b)\n\r")};
    EXPECT_EQ(FormatRowTsv(row), "a\\tb\tunknown error 16 (a -> b)\\n\\r");
}

// A Windows path is written as itself, its backslashes single, while POSIX names, which may hold
// any byte, keep their escapes; a line break or TAB (in a message: no Windows name holds one) is a
// space there, so that a row stays one line and a reader need undo no escape.
TEST(RowFormat, WindowsPathsGoOutAsThemselves) {
    struct Case {
        sys::PathSyntax syntax;
        std::vector<std::string> cells;
        std::string line;
    };
    const Case cases[] = {
        {sys::PathSyntax::Windows,
         {"C:\\inst\\a.jpg", "*RENAME*", "C:\\inst\\b.jpg"},
         "C:\\inst\\a.jpg\t*RENAME*\tC:\\inst\\b.jpg"},
        {sys::PathSyntax::Windows,
         {"\\\\?\\C:\\t\\n", "error 5\r\n\t"},
         "\\\\?\\C:\\t\\n\terror 5   "},
        {sys::PathSyntax::Posix, {"/a\\b", "x\ty"}, "/a\\\\b\tx\\ty"},
    };
    for (const Case& c : cases) {
        testing_support::ScopedPlatform platform(sys::CodePage::Utf8, c.syntax);
        ListRow row;
        for (const std::string& text : c.cells) {
            row.cells.push_back(MakeCell(text));
        }
        EXPECT_EQ(FormatRowTsv(row), c.line) << c.cells[0];
    }
}

// A message row about a path gives the path its own cell, as the other rows do; a message that
// does not begin with its subject, or has none, stays one cell.
TEST(RowFormat, AMessageAboutAPathHasItsOwnCell) {
    testing_support::ScopedPlatform windows(sys::CodePage::Utf8, sys::PathSyntax::Windows);
    EXPECT_EQ(FormatRowTsv(MakeMessageRow("C:\\in\\a.jpg    ERROR gone", "C:\\in\\a.jpg")),
              "C:\\in\\a.jpg\tERROR gone");
    EXPECT_EQ(FormatRowTsv(MakeMessageRow("C:\\in\\a.jpgcan't open", "C:\\in\\a.jpg")),
              "C:\\in\\a.jpg\tcan't open");
    EXPECT_EQ(FormatRowTsv(MakeMessageRow("<U+1F600>.jpg    ERROR", "\xF0\x9F\x98\x80.jpg")),
              "<U+1F600>.jpg    ERROR");
    EXPECT_EQ(FormatRowTsv(MakeMessageRow("done")), "done");
}

}  // namespace
