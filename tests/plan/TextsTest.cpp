/*
 * Compares finished message texts, byte for byte, with the spelling expected for the platform of
 * the build. Each case carries both spellings, and _WIN32 decides which one is compared.
 */
#include "plan/Texts.h"
#include "run/RunTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScopedPlatform.h"

namespace {

// The program's texts are bytes of the code page its paths use: Shift-JIS in the Windows build,
// UTF-8 elsewhere.
TEST(CoreTexts, AreBytesOfTheProgramsCodePage) {
    struct Case {
        std::string text;
        std::string utf8;
        std::string shiftJis;
    };
    // The Shift-JIS column is written as hex escapes, so it does not depend on the encoding of
    // this source. A hex escape takes in every hex digit that follows, so the last literal is
    // split before its 0: joined up, \x73 and 0 would be read as one escape, \x730.
    const Case cases[] = {
        {texts::Renaming("a.jpg"), testing_support::Utf8(u8"a.jpgをリネーム中"),
         "a.jpg\x82\xF0\x83\x8A\x83\x6C\x81\x5B\x83\x80\x92\x86"},
        {texts::Copying("a.jpg"), testing_support::Utf8(u8"a.jpgをコピー中"),
         "a.jpg\x82\xF0\x83\x52\x83\x73\x81\x5B\x92\x86"},
        {texts::AlreadyThere(), testing_support::Utf8(u8"  ＝  "), "  \x81\x81  "},
        {texts::RunTitle(), testing_support::Utf8(u8"Veltrane 実行中"),
         "Veltrane \x8E\xC0\x8D\x73\x92\x86"},
        {texts::MissingSource("a.jpg"),
         testing_support::Utf8(u8"a.jpg    ERROR ファイルが存在しないか読むことができません。"),
         "a.jpg    ERROR \x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x91\xB6\x8D\xDD\x82\xB5"
         "\x82\xC8\x82\xA2\x82\xA9\x93\xC7\x82\xDE\x82\xB1\x82\xC6\x82\xAA\x82\xC5"
         "\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42"},
        {texts::RunSummary(3, 0), testing_support::Utf8(u8"終わりました。成功 3個 失敗0個"),
         "\x8F\x49\x82\xED\x82\xE8\x82\xDC\x82\xB5\x82\xBD\x81\x42\x90\xAC\x8C\xF7"
         " 3\x8C\xC2 \x8E\xB8\x94\x73"
         "0\x8C\xC2"},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        EXPECT_EQ(c.text, c.shiftJis);
#else
        EXPECT_EQ(c.text, c.utf8);
#endif
    }
}

}  // namespace
