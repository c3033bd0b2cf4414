/*
 * Checks separators, drives, joining and comparing of paths under both Windows and POSIX syntax,
 * whatever system the tests run on. The functions take no syntax as an argument: they follow a
 * setting that a ScopedPlatform changes for as long as it lives. The expected values therefore
 * hold only inside the scope of the platform set before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "sys/PathSyntax.h"
#include "tests/support/ScopedPlatform.h"

namespace {

using sys::CodePage;
using sys::PathSyntax;
using testing_support::kHyouShiftJis;
using testing_support::ScopedPlatform;

struct SeparatorCase {
    PathSyntax syntax;
    CodePage codePage;
    std::string path;
    bool endsWithSeparator;
};

TEST(PathSyntax, TrailingSeparatorIsAWholeCharacter) {
    // In Shift-JIS this character is the two bytes 0x95 0x5C, and the second one equals a
    // backslash. A check of the last byte alone would take a path that ends in it for one that
    // ends in a separator.
    const std::string hyou = kHyouShiftJis;
    const SeparatorCase cases[] = {
        {PathSyntax::Windows, CodePage::ShiftJis, "C:\\photos\\", true},
        {PathSyntax::Windows, CodePage::ShiftJis, "C:/photos/", true},
        {PathSyntax::Windows, CodePage::ShiftJis, "C:\\" + hyou, false},
        {PathSyntax::Windows, CodePage::ShiftJis, "C:\\" + hyou + "\\", true},
        {PathSyntax::Windows, CodePage::ShiftJis, "", false},
        {PathSyntax::Posix, CodePage::Utf8, "/home/u/photos/", true},
        {PathSyntax::Posix, CodePage::Utf8, "/home/u/back\\", false},
        {PathSyntax::Posix, CodePage::Utf8, "/home/u/表", false},
    };
    for (const SeparatorCase& c : cases) {
        ScopedPlatform platform(c.codePage, c.syntax);
        EXPECT_EQ(sys::EndsWithSeparator(c.path), c.endsWithSeparator) << c.path;
    }
}

TEST(PathSyntax, DrivesAndSeparatorsFollowTheSyntax) {
    {
        // The block ends this setting before the POSIX one below begins, so the two never overlap.
        ScopedPlatform windows(CodePage::ShiftJis, PathSyntax::Windows);
        EXPECT_EQ(sys::DriveLength("C:\\x"), 2u);
        EXPECT_EQ(sys::DriveLength("C:"), 2u);
        EXPECT_EQ(sys::DriveLength("\\\\server\\share"), 0u);
        EXPECT_EQ(sys::LongestPath(), 260u);
        // The separator is added after a bare drive too. Without it, "C:a.jpg" would mean a file
        // in the drive's current folder and not in its root.
        EXPECT_EQ(sys::JoinPath("C:", "a.jpg"), "C:\\a.jpg");
        EXPECT_EQ(sys::JoinPath("C:\\photos", "a.jpg"), "C:\\photos\\a.jpg");
        EXPECT_TRUE(sys::IsSeparator('\\'));
    }
    ScopedPlatform posix(CodePage::Utf8, PathSyntax::Posix);
    EXPECT_EQ(sys::DriveLength("C:\\x"), 0u);
    EXPECT_EQ(sys::LongestPath(), 4096u);
    EXPECT_FALSE(sys::IsSeparator('\\'));
    EXPECT_EQ(sys::JoinPath("/home/u/photos", "a.jpg"), "/home/u/photos/a.jpg");
    // The root already ends in a separator, so no second one is added.
    EXPECT_EQ(sys::JoinPath("/", "a.jpg"), "/a.jpg");
    EXPECT_TRUE(sys::IsRootPath("/"));
    EXPECT_FALSE(sys::IsRootPath("/home"));
}

TEST(PathSyntax, PathsCompareIgnoringCaseUnderWindowsSyntaxOnly) {
    {
        ScopedPlatform windows(CodePage::ShiftJis, PathSyntax::Windows);
        EXPECT_TRUE(sys::SamePath("C:\\Photos", "c:\\PHOTOS"));
        // This order shows that letters are compared in lower case: in upper case, 'A' (0x41)
        // would come before '_'.
        EXPECT_LT(sys::ComparePaths("C:\\_x", "C:\\a"), 0);  // '_' (0x5F) before 'a' (0x61)
        EXPECT_LT(sys::ComparePaths("C:\\A", "C:\\b"), 0);
    }
    ScopedPlatform posix(CodePage::Utf8, PathSyntax::Posix);
    EXPECT_FALSE(sys::SamePath("/t/Photos", "/t/photos"));
    EXPECT_TRUE(sys::SamePath("/t/photos", "/t/photos"));
    // Without case folding the raw values decide: 'A' is 0x41, '_' is 0x5F and 'b' is 0x62.
    EXPECT_LT(sys::ComparePaths("/A", "/_x"), 0);
    EXPECT_LT(sys::ComparePaths("/_x", "/b"), 0);
    // As a signed char, 0xE3 would be -29 and come before 'z' (122).
    EXPECT_GT(sys::ComparePaths("/\xE3", "/z"), 0);  // bytes compare as unsigned
    EXPECT_LT(sys::ComparePaths("/a", "/ab"), 0);
}

}  // namespace
