// The sentences' translation: the filling of their arguments, the reading of compiled
// catalogues, the lookup of UTF-8 keys and the choice of the language.
#include "sys/Translation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "sys/Language.h"
#include "sys/MessageCatalogue.h"
#include "tests/support/ScopedCatalogue.h"
#include "tests/support/ScopedPlatform.h"

namespace {

using namespace testing_support;

TEST(FillIn, PlacesEachArgumentWhereItsDirectiveStands) {
    struct Case {
        std::string pattern;
        std::vector<std::string> args;
        std::string filled;
    };
    const Case cases[] = {
        // Japanese sentences come out as they were put together before they had keys.
        {Utf8(u8"%s  は更新日時を日付に変換できません。"),
         {"a.jpg"},
         Utf8(u8"a.jpg  は更新日時を日付に変換できません。")},
        {Utf8(u8"終わりました。成功 %d個 失敗%d個"),
         {"3", "0"},
         Utf8(u8"終わりました。成功 3個 失敗0個")},
        // A translation may put them in another order.
        {"Take back what the run in '%2$s' at %1$s did to %3$d files?",
         {"10:00", "/p", "4"},
         "Take back what the run in '/p' at 10:00 did to 4 files?"},
        {"100%% of %s", {"a"}, "100% of a"},
        // An argument is never read as a pattern.
        {"%s and %s", {"%s", "b"}, "%s and b"},
        // A directive without its argument, or none at all, stays as written.
        {"%s and %s", {"a"}, "a and %s"},
        {"%3$s %x 50%", {"a"}, "%3$s %x 50%"},
    };
    for (const Case& c : cases) {
        std::string filled;
        switch (c.args.size()) {
            case 1:
                filled = sys::FillIn(c.pattern, {c.args[0]});
                break;
            case 2:
                filled = sys::FillIn(c.pattern, {c.args[0], c.args[1]});
                break;
            default:
                filled = sys::FillIn(c.pattern, {c.args[0], c.args[1], c.args[2]});
        }
        EXPECT_EQ(filled, c.filled) << c.pattern;
    }
}

TEST(Translated, ShowsTheKeysOwnTextUntilATranslatorIsInstalled) {
    EXPECT_EQ(TR("RENAME"), "RENAME");
    std::map<std::string, std::string> english{{Utf8(u8"実行"), "Run"}};
    sys::SetTranslator([&](std::string_view key, std::size_t) -> std::optional<std::string> {
        const auto found = english.find(std::string(key));
        return found == english.end() ? std::nullopt : std::optional(found->second);
    });
    EXPECT_EQ(TR("実行"), "Run");
    EXPECT_EQ(TR("RENAME"), "RENAME") << "a key without a translation is shown as it is";
    sys::SetTranslator({});
    EXPECT_EQ(TR("実行"), std::string("実行"));
}

// The catalogue msgfmt made from po/en.po finds the Japanese keys, which are UTF-8 in it.
TEST(MessageCatalogue, TheBuiltEnglishCatalogueTranslatesJapaneseKeys) {
    const std::optional<sys::MessageCatalogue> english =
        sys::MessageCatalogue::Read(kEnglishCatalogue);
    ASSERT_TRUE(english.has_value()) << kEnglishCatalogue;
    EXPECT_EQ(english->Find(Utf8(u8"実行(&R)")), "&Run");
    EXPECT_EQ(english->Find(Utf8(u8"終わりました。成功 %d個 失敗%d個")),
              "Done. Succeeded: %d  Failed: %d");
    EXPECT_EQ(english->Find("no such key"), std::nullopt);
    ScopedCatalogue installed(kEnglishCatalogue);
    EXPECT_EQ(TR("Veltraneの設定"), "Veltrane settings");
}

// A sentence about a count reads as English writes it for one and for many; the keys' own text
// (Japanese, one form) stays as it is.
TEST(MessageCatalogue, SentencesAboutACountTakeTheirEnglishPluralForm) {
    const auto takenBack = [](long long count) {
        return sys::FillIn(
            TRN("%d個のファイルを元に戻しました。", "%d個のファイルを元に戻しました。", count),
            {std::to_string(count)});
    };
    EXPECT_EQ(takenBack(1), std::string("1個のファイルを元に戻しました。"));
    ScopedCatalogue installed(kEnglishCatalogue);
    const struct {
        long long count;
        std::string text;
    } cases[] = {{1, "1 file was taken back."},
                 {0, "0 files were taken back."},
                 {315, "315 files were taken back."}};
    for (const auto& c : cases) {
        EXPECT_EQ(takenBack(c.count), c.text);
    }
    const std::string question = Utf8(u8"%sに'%s'で実行した%d個のファイルの変更を元に戻しますか？");
    const std::optional<sys::MessageCatalogue> english =
        sys::MessageCatalogue::Read(kEnglishCatalogue);
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(english->Find(question, 0),
              "Take back what the run in '%2$s' at %1$s did to %3$d file?");
    EXPECT_EQ(english->Find(question, 1),
              "Take back what the run in '%2$s' at %1$s did to %3$d files?");
    EXPECT_EQ(english->Find(Utf8(u8"実行(&R)"), 1), "&Run") << "a message with one form gives it";
}

// A translation is turned into the code page's bytes, as the paths beside it are.
TEST(MessageCatalogue, GivesTranslationsInTheCodePage) {
    ScopedPlatform shiftJis(sys::CodePage::ShiftJis, sys::PathSyntax::Windows);
    const std::optional<sys::MessageCatalogue> read =
        sys::MessageCatalogue::Read(kJapaneseCatalogue);
    ASSERT_TRUE(read.has_value()) << kJapaneseCatalogue;
    // "ソースが指定されていません": ソ's second byte is 0x5C, a backslash's value.
    EXPECT_EQ(read->Find("no source given"),
              "\x83\x5C\x81\x5B\x83\x58\x82\xAA\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2"
              "\x82\xDC\x82\xB9\x82\xF1");
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A damaged catalogue is refused whole, never read past its end.
TEST(MessageCatalogue, RefusesWhatIsNoCatalogue) {
    const std::string whole = FileBytes(kEnglishCatalogue);
    ASSERT_GT(whole.size(), 100u);
    std::string badMagic = whole;
    badMagic[0] = 'x';
    std::string farOffset = whole;
    farOffset[12] = '\xFF';  // the keys' table beyond the end
    farOffset[13] = '\xFF';
    const std::string cases[] = {"", "short", badMagic, whole.substr(0, whole.size() / 2),
                                 farOffset};
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(sys::MessageCatalogue::FromBytes(bytes).has_value()) << bytes.size();
    }
    EXPECT_TRUE(sys::MessageCatalogue::FromBytes(whole).has_value());
    EXPECT_FALSE(sys::MessageCatalogue::Read(kEnglishCatalogue + ".missing").has_value());
}

TEST(ChooseLanguage, JapaneseForJapaneseEnglishForAnyLanguageWithoutACatalogue) {
    struct Case {
        std::vector<std::string> wanted;
        std::string chosen;
    };
    const Case cases[] = {
        {{"ja_JP.UTF-8"}, "ja"},
        {{"ja"}, "ja"},
        {{"ja-JP"}, "ja"},
        {{"en_US.UTF-8"}, "en"},
        {{"de_DE.UTF-8"}, "en"},
        {{"C"}, "en"},
        {{"C.UTF-8"}, "en"},
        {{}, "en"},
        // LANGUAGE's list in order: the first the program speaks.
        {{"fr", "ja", "en"}, "ja"},
        {{"C", "ja_JP.UTF-8"}, "ja"},
        {{"pt-BR", "ja"}, "pt_BR"},
        {{"pt_PT.UTF-8@euro", "ja"}, "pt"},
    };
    const auto hasCatalogue = [](const std::string& code) {
        return code == "en" || code == "pt_BR" || code == "pt";
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sys::ChooseLanguage(c.wanted, hasCatalogue), c.chosen)
            << (c.wanted.empty() ? "(none)" : c.wanted[0]);
    }
}

}  // namespace
