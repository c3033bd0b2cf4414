#include "plan/PlanTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScopedPlatform.h"

namespace {

// The program's texts are bytes of the code page its paths use: Shift-JIS in the Windows build,
// UTF-8 elsewhere.
TEST(PlanTexts, AreBytesOfTheProgramsCodePage) {
    struct Case {
        const char* text;
        std::string utf8;
        std::string shiftJis;
    };
    const Case cases[] = {
        {texts::kRenaming, testing_support::Utf8(u8"をリネーム中"),
         "\x82\xF0\x83\x8A\x83\x6C\x81\x5B\x83\x80\x92\x86"},
        {texts::kCopying, testing_support::Utf8(u8"をコピー中"),
         "\x82\xF0\x83\x52\x83\x73\x81\x5B\x92\x86"},
        {texts::kAlreadyThere, testing_support::Utf8(u8"  ＝  "), "  \x81\x81  "},
        {texts::kRunTitle, testing_support::Utf8(u8"Veltrane 実行中"),
         "Veltrane \x8E\xC0\x8D\x73\x92\x86"},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        EXPECT_EQ(std::string(c.text), c.shiftJis);
#else
        EXPECT_EQ(std::string(c.text), c.utf8);
#endif
    }
}

}  // namespace
