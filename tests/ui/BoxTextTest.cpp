#include <gtest/gtest.h>

#include "ui/toolkit/BoxText.h"
#include "ui/toolkit/WxText.h"

namespace {

struct BoxCase {
    const char* label;
    const char* text;
    const char* shown;
};

class BoxTextTest : public testing::TestWithParam<BoxCase> {};

// A box wraps a long line wherever its width ends; in Japanese that may be inside a word, so a
// line too wide for it is broken between its sentences instead.
TEST_P(BoxTextTest, ALineTooWideForTheBoxIsBrokenBetweenItsSentences) {
    EXPECT_EQ(ui::BoxText(GetParam().text), ui::ToWx(GetParam().shown));
}

const BoxCase kBoxCases[] = {
    {"StoppedRun",
     "終わりました。成功 11058個 失敗0個\n"
     "実行は途中で中断されました。28942個のファイルは処理されていません。\n"
     "[キャンセル] を押すと名前を元に戻します。",
     "終わりました。成功 11058個 失敗0個\n"
     "実行は途中で中断されました。\n28942個のファイルは処理されていません。\n"
     "[キャンセル] を押すと名前を元に戻します。"},
    {"SummaryFits", "終わりました。成功 1000000個 失敗1000000個",
     "終わりました。成功 1000000個 失敗1000000個"},
    {"OneLongSentence",
     "元の名前'/home/photographer/Pictures/2004/01/IMG_0001.JPG'は既に使われているため、"
     "そのままにしました。\n",
     "元の名前'/home/photographer/Pictures/2004/01/IMG_0001.JPG'は既に使われているため、"
     "そのままにしました。\n"},
    {"QuoteStaysWithItsSentence",
     "「実行は途中で中断されました。」と書かれています。ファイルは処理されていません。",
     "「実行は途中で中断されました。」と書かれています。\nファイルは処理されていません。"},
    {"English",
     "The run was stopped before its end. 28942 files were not done, and can be run later.",
     "The run was stopped before its end. 28942 files were not done, and can be run later."},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Boxes, BoxTextTest, testing::ValuesIn(kBoxCases),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
