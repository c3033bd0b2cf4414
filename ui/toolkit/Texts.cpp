/*
 * Supplies the wording of the user interface, looked up anew at each call and stored nowhere here,
 * so a caller that keeps a string keeps the wording of that moment. Fixed sentences come straight
 * from TR; those with values pass through FillIn, which takes the values as strings in the order
 * of their placeholders; those that count files choose their form with TRN. Because the literal
 * itself is the lookup key, changing even a space or an access key in it means changing the
 * catalogues too.
 */
#include "ui/toolkit/Texts.h"

#include "sys/PathSyntax.h"
#include "sys/Translation.h"
#include "veltrane/Version.h"

// Each text is the key of its translation (sys/Translation.h) and is handed out in the code
// page's bytes, as paths are, so that the two may share a sentence.
namespace ui::texts {

using sys::FillIn;

std::string WindowTitle() {
    return FillIn(TR("Veltrane Version %s(フリー版)"), {version::kShort});
}

std::string RunButton() {
    return TR("実行(&R)");
}

std::string CancelButton() {
    return TR("ｷｬﾝｾﾙ");
}

// The access key stands in brackets after the words, since the Japanese text has no Latin letter
// to underline.
std::string SourceBrowseButton() {
    return TR("参照(&B)...");
}

// The two browse buttons have keys of their own: a key shared would only move the focus.
std::string DestinationBrowseButton() {
    return TR("参照(&W)...");
}

std::string SettingsButton() {
    return TR("設定(&S)...");
}

std::string Settings() {
    return TR("設定");
}

std::string SourceLabel() {
    return TR("コピー元のパス");
}

std::string DestinationLabel() {
    return TR("コピー先のパス");
}

std::string FullPathCheck() {
    return TR("フルパスで表示");
}

std::string KeepOldNameItem() {
    return TR("元のファイル名を残す(&K)");
}

// The same words as KeepOldNameItem without the access key, which makes this a separate catalogue
// entry.
std::string KeepOldName() {
    return TR("元のファイル名を残す");
}

std::string RemoveOthersItem() {
    return TR("選択したもの以外をリストから削除する(&A)");
}

std::string RemoveSelectedItem() {
    return TR("選択したものをリストから削除する(&R)");
}

std::string CloseMenuItem() {
    return TR("メニューを閉じる(&X)");
}

std::string AboutMenuItem() {
    return TR("veltrane のﾊﾞｰｼﾞｮﾝ情報(&A)...");
}

std::string AboutTitle() {
    return TR("Veltraneのﾊﾞｰｼﾞｮﾝ情報");
}

// The space before the bracket sets this apart from WindowTitle's text, so the two are translated
// separately.
std::string AboutVersion() {
    return FillIn(TR("Veltrane Version %s (フリー版)"), {version::kShort});
}

std::string AboutDescription() {
    return TR("写真などのファイルに更新日時から名前を付けます");
}

std::string SettingsTitle() {
    return TR("Veltraneの設定");
}

// A key of its own beside CancelButton's half-width spelling, so a catalogue can give the two
// different words.
std::string CancelWord() {
    return TR("キャンセル");
}

std::string AboutButton() {
    return TR("バージョン情報");
}

// The dated samples share one moment, 23 January 2004 at 10:23:34. The serial number grows as the
// date shrinks: four digits after a full date, five after year and month, six alone.
std::string NameFormat(int index) {
    switch (index) {
        case 0:
            return TR("年月日_時分秒 (20040123-102334) 形式");
        case 1:
            return TR("年月日_通番号 (20040123_0001) 形式");
        case 2:
            return TR("年月_通番号 (200401_00001) 形式");
        case 3:
            return TR("通番号のみ (000001) 形式");
        case 4:
            return TR("日時文字列を入れない");
        default:
            return {};
    }
}

std::string ExampleLine(const std::string& name) {
    return sys::FillIn(TR("例: %s"), {name});
}

std::string PrefixLabel() {
    return TR("先頭に挿入する文字");
}

std::string SuffixLabel() {
    return TR("末尾に挿入する文字");
}

std::string DigitsLabel() {
    return TR("通番の桁数");
}

std::string DateFoldersLabel() {
    return TR("日付のフォルダ");
}

// Index 0 has no case and takes the default, as does any index out of range: the answer is then
// "none", not an empty string as in NameFormat.
std::string DateFoldersChoice(int index) {
    switch (index) {
        case 1:
            return TR("年 (2004)");
        case 2:
            return TR("年/月 (2004/01)");
        case 3:
            return TR("年/月/日 (2004/01/23)");
        case 4:
            return TR("年-月-日 (2004-01-23)");
        default:
            return TR("なし");
    }
}

std::string FormatLabel() {
    return TR("日時の書式");
}

std::string RecursiveSearch() {
    return TR("サブフォルダを再帰的に検索する");
}
std::string UseCaptureTime() {
    return TR("撮影日時を使う");
}
std::string ShiftLabel() {
    return TR("時刻補正");
}
std::string ShiftEveryFile() {
    return TR("すべてのファイル");
}
std::string ShiftExample() {
    return TR("例: +0:01:30、-1:02:00:00 (1日と2時間戻す)");
}
// Handed out with its %s still in place: the caller has to fill in the text that could not be
// read.
std::string ShiftNotRead() {
    return TR("時刻補正「%s」を読めません。[+|-][日:]時:分:秒 で書いてください (例: +0:01:30)。");
}

std::string UndoLastRunItem() {
    return TR("直前の実行を元に戻す(&B)");
}

namespace {

// Folders as the questions about a run name them, inside their quotes: each as the lists name it,
// without its trailing separator, several joined by the closing and opening quotes.
std::string QuotedFolders(const std::vector<std::string>& folders) {
    std::string named;
    for (const std::string& folder : folders) {
        // The joiner closes one quote and opens the next, while the outermost quotes belong to the
        // sentence around it. Folders /a/ and /b/ give /a'、'/b, which the sentence turns into
        // '/a'、'/b'.
        named += (named.empty() ? "" : TR("'、'")) + sys::WithoutTrailingSeparator(folder);
    }
    return named;
}

}  // namespace

std::string UnfinishedRunQuestion(const std::vector<std::string>& folders) {
    const std::string named = QuotedFolders(folders);
    // The joined text is tested rather than the list, so a list that yields no name also gets the
    // sentence without a place.
    if (named.empty()) {
        return TR("前回の実行は終わる前に止まりました。その実行を元に戻しますか？");
    }
    return FillIn(TR("前回の'%s'での実行は終わる前に止まりました。その実行を元に戻しますか？"),
                  {named});
}

std::string UndoLastRunQuestion(const std::vector<std::string>& folders, std::size_t files,
                                const std::string& when) {
    // Both forms are the same in Japanese, which has no plural here; the count matters to
    // catalogues whose language tells one from many. The values follow the placeholders: time,
    // folders, number of files.
    return FillIn(TRN("%sに'%s'で実行した%d個のファイルの変更を元に戻しますか？",
                      "%sに'%s'で実行した%d個のファイルの変更を元に戻しますか？",
                      static_cast<long long>(files)),
                  {when, QuotedFolders(folders), std::to_string(files)});
}

std::string AllThereAlready() {
    return TR("どのファイルも既に新しい名前になっています。\n実行することはありません。");
}

std::string CancelTakesBack() {
    return TR("[キャンセル] を押すと名前を元に戻します。");
}

std::string UndoDone(int restored) {
    return FillIn(
        TRN("%d個のファイルを元に戻しました。", "%d個のファイルを元に戻しました。", restored),
        {std::to_string(restored)});
}

// count is passed apart from lines because lines may name only some of the files. It goes last,
// after the line break, so that it can run over several lines.
std::string NotRestored(int count, const std::string& lines) {
    return FillIn(TRN("%d個のファイルを元に戻せませんでした。\n%s",
                      "%d個のファイルを元に戻せませんでした。\n%s", count),
                  {std::to_string(count), lines});
}

std::string AbortQuestion() {
    return TR("処理を中断しますか？");
}

std::string AbortButton() {
    return TR("中断");
}

std::string ChooseFolderTitle() {
    return TR("フォルダを選んでください");
}

// The adjacent literals are joined into one string, so together they form a single translation
// key.
std::string TableUnreadable(const std::string& path) {
    return FillIn(TR("行き先の記録 %s を読めません。\n"
                     "記録した行き先は使われず、このファイルは書き換えられません。"),
                  {path});
}

std::string DestinationWithoutSource() {
    return TR("行き先を使うファイルがありません。先にフォルダかファイルを選んでください。");
}

// reason is inserted as it comes, so its language is the caller's affair.
std::string TableNotSaved(const std::string& path, const std::string& reason) {
    return FillIn(TR("行き先の記録 %s を保存できませんでした。\n%s"), {path, reason});
}

}  // namespace ui::texts
