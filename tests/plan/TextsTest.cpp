#include "plan/Texts.h"
#include "run/RunTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScopedPlatform.h"

namespace {

// The program's texts are bytes of the code page its paths use: UTF-8 on every platform (the
// Windows programs' manifests make it theirs).
TEST(CoreTexts, AreBytesOfTheProgramsCodePage) {
    struct Case {
        std::string text;
        std::string utf8;
    };
    const Case cases[] = {
        {texts::Renaming("a.jpg"), testing_support::Utf8(u8"a.jpgをリネーム中")},
        {texts::Copying("a.jpg"), testing_support::Utf8(u8"a.jpgをコピー中")},
        {texts::AlreadyThere(), testing_support::Utf8(u8"  ＝  ")},
        {texts::RunTitle(), testing_support::Utf8(u8"Veltrane 実行中")},
        {texts::MissingSource("a.jpg"),
         testing_support::Utf8(u8"a.jpg    ERROR ファイルが存在しないか読むことができません。")},
        {texts::RunSummary(3, 0), testing_support::Utf8(u8"終わりました。成功 3個 失敗0個")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.utf8);
    }
}

}  // namespace
