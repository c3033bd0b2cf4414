// Names the system gives in UTF-16 and the code page (Windows).
#include "sys/windows/WideNames.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

struct NameCase {
    const wchar_t* wide;
    std::string bytes;
    bool exact;
};

// A best-fit look-alike (e for é) would name another file: such a name is never exact, and it is
// shown with the characters it lacks written out.
TEST(ToCodePage, TakesOnlyNamesThatReadBackAsThemselves) {
    const NameCase cases[] = {
        {L"IMG_1.JPG", "IMG_1.JPG", true},
        {L"", "", true},
        {L"caf\u00E9_\u00FC.jpg", "caf<U+00E9>_<U+00FC>.jpg", false},
        {L"\U0001F600.jpg", "<U+1F600>.jpg", false},
        {L"\uFF21.jpg", "<U+FF21>.jpg", ::GetACP() == 932},  // Ａ, full width in code page 932
    };
    for (const NameCase& nameCase : cases) {
        const sys::CodePageName name = sys::ToCodePage(nameCase.wide);
        EXPECT_EQ(name.exact, nameCase.exact) << nameCase.bytes;
        if (!nameCase.exact) {
            EXPECT_EQ(name.bytes, nameCase.bytes);
        }
    }
}

TEST(ToCodePage, KeepsDoubleByteCharactersOfTheCodePage) {
    if (::GetACP() != 932) {
        GTEST_SKIP() << "needs code page 932";
    }
    const sys::CodePageName name = sys::ToCodePage(L"\u8868\\\uFF21.jpg");  // 表\Ａ.jpg
    EXPECT_TRUE(name.exact);
    EXPECT_EQ(name.bytes, "\x95\x5C\\\x82\x60.jpg");
    EXPECT_EQ(sys::ToWide(name.bytes), L"\u8868\\\uFF21.jpg");
}

}  // namespace
