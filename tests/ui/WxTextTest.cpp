/*
 * Checks how TakeNames sorts wide file names into paths the program's code page can hold and names
 * it cannot. The expectations depend on the build: under Windows a name must fit code page 932,
 * elsewhere UTF-8 holds each of the names used here. Accepted names must convert back unchanged
 * and keep their order.
 */
#include <gtest/gtest.h>

#include "ui/toolkit/WxText.h"

namespace {

#ifdef __WXMSW__
constexpr bool kCodePageIsUtf8 = false;  // the tests run in code page 932
#else
constexpr bool kCodePageIsUtf8 = true;
#endif

struct NameCase {
    const char* label;
    const wchar_t* name;
    // Matters only where the code page is not UTF-8; otherwise the name is expected to be held
    // regardless.
    bool heldByCodePage932;
};

class TakenNamesTest : public testing::TestWithParam<NameCase> {};

TEST_P(TakenNamesTest, ANameIsUsedOnlyWhenTheCodePageHoldsItExactly) {
    const wxString name(GetParam().name);
    const bool held = kCodePageIsUtf8 || GetParam().heldByCodePage932;
    wxArrayString names;
    names.Add(name);

    const ui::TakenNames taken = ui::TakeNames(names);

    if (held) {
        ASSERT_EQ(taken.paths.size(), 1u);
        EXPECT_TRUE(taken.outsideCodePage.empty());
        // The round trip catches a lossy conversion: "café.jpg" narrowed to "cafe.jpg" would not
        // compare equal.
        EXPECT_EQ(ui::ToWx(taken.paths[0]), name);
    } else {
        EXPECT_TRUE(taken.paths.empty());
        ASSERT_EQ(taken.outsideCodePage.size(), 1u);
        // Shown with the characters written out, never with a look-alike that names another
        // file, nor with "?".
        EXPECT_NE(taken.outsideCodePage[0].find("<U+"), std::string::npos);
        EXPECT_EQ(taken.outsideCodePage[0].find('?'), std::string::npos);
    }
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Names, TakenNamesTest,
    testing::Values(NameCase{"Ascii", L"C:\\photos\\a.jpg", true},
                    // 表 ends in the byte of "\\" in code page 932.
                    NameCase{"JapaneseEndingIn5C", L"C:\\\u5199\u771F\u8868", true},
                    NameCase{"HalfWidthKana", L"\uFF76\uFF92\uFF97.jpg", true},
                    NameCase{"Hangul", L"C:\\\uD55C\uAE00.jpg", false},
                    // Best fit would make this "cafe.jpg", another file.
                    NameCase{"AccentedLatin", L"C:\\caf\u00E9.jpg", false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST(TakenNames, KeepTheOrderOfTheNamesTheyAreGiven) {
    wxArrayString names;
    names.Add(L"b.jpg");
    names.Add(L"\uD55C.jpg");
    names.Add(L"a.jpg");

    const ui::TakenNames taken = ui::TakeNames(names);

    // The Hangul name sits in the middle so that a reordering would show; in code page 932 it
    // drops out and its neighbours close up.
    const std::vector<std::string> expected =
        kCodePageIsUtf8 ? std::vector<std::string>{"b.jpg", "\xED\x95\x9C.jpg", "a.jpg"}
                        : std::vector<std::string>{"b.jpg", "a.jpg"};
    EXPECT_EQ(taken.paths, expected);
}

}  // namespace
