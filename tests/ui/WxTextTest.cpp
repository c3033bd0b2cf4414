#include <gtest/gtest.h>

#include <vector>

#include "ui/toolkit/WxText.h"

namespace {

// The programs' code page is UTF-8 on every platform (on Windows their manifests make it so,
// whatever the system's own), which holds every name but one no file system holds either: a lone
// half of a UTF-16 surrogate pair.
struct NameCase {
    const char* label;
    const wchar_t* name;
    bool held;
};

class TakenNamesTest : public testing::TestWithParam<NameCase> {};

TEST_P(TakenNamesTest, ANameIsUsedOnlyWhenTheCodePageHoldsItExactly) {
    const wxString name(GetParam().name);
    const bool held = GetParam().held;
    wxArrayString names;
    names.Add(name);

    const ui::TakenNames taken = ui::TakeNames(names);

    if (held) {
        ASSERT_EQ(taken.paths.size(), 1u);
        EXPECT_TRUE(taken.outsideCodePage.empty());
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

// The cases, as a list of their own: a directive may not stand inside a macro's arguments.
std::vector<NameCase> TakenNameCases() {
    std::vector<NameCase> cases{
        {"Ascii", L"C:\\photos\\a.jpg", true},
        // 表 ends in the byte of "\\" in code page 932.
        {"JapaneseEndingIn5C", L"C:\\\u5199\u771F\u8868", true},
        {"HalfWidthKana", L"\uFF76\uFF92\uFF97.jpg", true},
        {"Hangul", L"C:\\\uD55C\uAE00.jpg", true},
        {"Emoji", L"C:\\\U0001F600.jpg", true},
        // Best fit would make this "cafe.jpg", another file.
        {"AccentedLatin", L"C:\\caf\u00E9.jpg", true},
    };
#ifdef __WXMSW__
    cases.push_back({"LoneSurrogate", L"C:\\\xD800.jpg", false});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, TakenNamesTest, testing::ValuesIn(TakenNameCases()),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(TakenNames, KeepTheOrderOfTheNamesTheyAreGiven) {
    wxArrayString names;
    names.Add(L"b.jpg");
    names.Add(L"\uD55C.jpg");
    names.Add(L"a.jpg");

    const ui::TakenNames taken = ui::TakeNames(names);

    const std::vector<std::string> expected = {"b.jpg", "\xED\x95\x9C.jpg", "a.jpg"};
    EXPECT_EQ(taken.paths, expected);
}

}  // namespace
