/*
 * Checks text helpers that work on bytes: lead bytes, the start of the last character, display
 * width, comparison without letter case, and the reading of decimal numbers. The first three
 * depend on the code page, which a test sets by holding a ScopedPlatform for as long as the
 * setting is needed. Shift_JIS gets special care because the second byte of a character can be
 * 0x5C, the value of a backslash.
 */
#include <gtest/gtest.h>

#include <optional>

#include "sys/Text.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include "tests/support/ScopedPlatform.h"

namespace {

using sys::CodePage;
using sys::PathSyntax;
using testing_support::ScopedPlatform;
using testing_support::Utf8;

TEST(LeadBytes, OnlyShiftJisHasThem) {
    struct Case {
        unsigned char byte;
        bool leadInShiftJis;
    };
    // The bytes stand at the edges of the two lead ranges, 0x81 to 0x9F and 0xE0 to 0xFC. Between
    // them, 0xA0 to 0xDF are no lead bytes.
    const Case cases[] = {{0x80, false}, {0x81, true},  {0x95, true},  {0x9F, true},
                          {0xA0, false}, {0xDF, false}, {0xE0, true},  {0xFC, true},
                          {0xFD, false}, {0x5C, false}, {0x41, false}, {0xE3, true}};
    for (const Case& c : cases) {
        {
            // The inner block ends this setting before the UTF-8 one begins.
            ScopedPlatform shiftJis(CodePage::ShiftJis, PathSyntax::Windows);
            EXPECT_EQ(sys::IsLeadByte(c.byte), c.leadInShiftJis) << int(c.byte);
        }
        ScopedPlatform utf8(CodePage::Utf8, PathSyntax::Posix);
        // Even 0xE3, which starts a three-byte character in UTF-8, is no lead byte in this
        // double-byte sense.
        EXPECT_FALSE(sys::IsLeadByte(c.byte)) << int(c.byte);
    }
}

#ifdef _WIN32
// Where the system does not honour the manifest's UTF-8 (before Windows 10 1903) and its code page
// is 932, asking the system must give the same lead bytes as the table. Under a system that
// honours it, as this Wine does, there is no double-byte code page to ask.
TEST(LeadBytes, OtherDoubleByteCodePagesAskTheSystem) {
    if (::GetACP() != 932) {
        GTEST_SKIP() << "the system's code page is " << ::GetACP() << ", not 932";
    }
    for (int byte = 0; byte < 256; ++byte) {
        // Declared outside the block so that the table's answer outlasts the platform it was asked
        // under.
        bool inTable = false;
        {
            ScopedPlatform shiftJis(CodePage::ShiftJis, PathSyntax::Windows);
            inTable = sys::IsLeadByte(static_cast<unsigned char>(byte));
        }
        ScopedPlatform system(CodePage::SystemDoubleByte, PathSyntax::Windows);
        EXPECT_EQ(sys::IsLeadByte(static_cast<unsigned char>(byte)), inTable) << byte;
    }
}
#endif

TEST(LastCharacter, NeverStartsAtTheSecondByteOfADoubleByteCharacter) {
    ScopedPlatform shiftJis(CodePage::ShiftJis, PathSyntax::Windows);
    // 0x95 0x5C is one character, so the answer is its start at 2 and not the 0x5C at 3.
    EXPECT_EQ(sys::LastCharacterStart("ab\x95\x5C"), 2u);
    EXPECT_EQ(sys::LastCharacterStart("ab\\"), 2u);
    // Here the final 0x5C is a real backslash, since the one before it already belongs to 0x95.
    // Looking at the previous byte alone would not tell the two apart.
    EXPECT_EQ(sys::LastCharacterStart("\x95\x5C\\"), 2u);
    EXPECT_EQ(sys::LastCharacterStart(""), 0u);
}

TEST(DisplayWidth, FullWidthCountsTwiceUnderUtf8) {
    ScopedPlatform utf8(CodePage::Utf8, PathSyntax::Posix);
    EXPECT_EQ(sys::DisplayWidth("IMG_1.JPG"), 9);
    EXPECT_EQ(sys::DisplayWidth(Utf8(u8"表")), 2);
    EXPECT_EQ(sys::DisplayWidth(Utf8(u8"  ＝  ")), 6);
    // Two slashes and the "a" take one column each and the two kanji two each: 3 + 4 = 7.
    EXPECT_EQ(sys::DisplayWidth(Utf8(u8"/写真/a")), 7);
    EXPECT_EQ(sys::DisplayWidth(Utf8(u8"ﾊﾞｰ")), 3);  // half-width katakana stay one column
}

TEST(DisplayWidth, IsTheByteCountUnderShiftJis) {
    ScopedPlatform shiftJis(CodePage::ShiftJis, PathSyntax::Windows);
    EXPECT_EQ(sys::DisplayWidth("a\x95\x5C"), 3);
}

TEST(CaseFolding, FoldsLettersBeforeComparingBytes) {
    EXPECT_LT(sys::CompareIgnoringCase("C:\\A", "C:\\b"), 0);
    // This fixes the folding as one to lower case; folded to upper case, 'A' (0x41) would come
    // before '_'.
    EXPECT_LT(sys::CompareIgnoringCase("C:\\_x", "C:\\a"), 0);  // '_' (0x5F) before 'a' (0x61)
    EXPECT_EQ(sys::CompareIgnoringCase("C:\\IN", "c:\\in"), 0);
    EXPECT_LT(sys::CompareIgnoringCase("abc", "abcd"), 0);
    EXPECT_GT(sys::CompareIgnoringCase("\xE3", "z"), 0);  // bytes compare as unsigned
}

TEST(DecimalNumber, ReadsOnlyAWholeRunOfDigits) {
    struct Case {
        const char* text;
        std::optional<unsigned long> number;
    };
    // Signs, blanks and trailing letters are all refused, and leading zeros are allowed. The last
    // number is too large for an unsigned long and gives nothing, rather than a wrapped or capped
    // value.
    const Case cases[] = {{"0", 0UL},
                          {"4711", 4711UL},
                          {"007", 7UL},
                          {"", std::nullopt},
                          {"-1", std::nullopt},
                          {"+1", std::nullopt},
                          {"12a", std::nullopt},
                          {" 1", std::nullopt},
                          {"99999999999999999999999", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(sys::DecimalNumber(c.text), c.number) << c.text;
    }
}

}  // namespace
