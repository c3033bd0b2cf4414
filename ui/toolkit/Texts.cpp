#include "ui/toolkit/Texts.h"

#include <iterator>
#include <string_view>

#include "ui/toolkit/WxText.h"
#include "veltrane/Version.h"

namespace ui::texts {

namespace {

// u8 literals keep the window's texts readable whatever the execution character set; they are
// handed out in the code page's bytes, as paths are, so that the two may share a sentence.
std::string FromU8(std::u8string_view text) {
    return FromWx(wxString::FromUTF8(reinterpret_cast<const char*>(text.data()), text.size()));
}

}  // namespace

std::string WindowTitle() {
    return "Veltrane Version " + std::string(version::kShort) + FromU8(u8"(フリー版)");
}

std::string RunButton() {
    return FromU8(u8"実行");
}

std::string CancelButton() {
    return FromU8(u8"ｷｬﾝｾﾙ");
}

std::string BrowseButton() {
    return FromU8(u8"参照");
}

std::string Settings() {
    return FromU8(u8"設定");
}

std::string SourceLabel() {
    return FromU8(u8"コピー元のパス");
}

std::string DestinationLabel() {
    return FromU8(u8"コピー先のパス");
}

std::string FullPathCheck() {
    return FromU8(u8"フルパスで表示");
}

std::string KeepOldName() {
    return FromU8(u8"元のファイル名を残す");
}

std::string RemoveOthersItem() {
    return FromU8(u8"選択したもの以外をリストから削除する");
}

std::string RemoveSelectedItem() {
    return FromU8(u8"選択したものをリストから削除する");
}

std::string CloseMenuItem() {
    return FromU8(u8"メニューを閉じる(&X)");
}

std::string AboutMenuItem() {
    return FromU8(u8"veltrane のﾊﾞｰｼﾞｮﾝ情報(&A)...");
}

std::string AboutTitle() {
    return FromU8(u8"Veltraneのﾊﾞｰｼﾞｮﾝ情報");
}

std::string AboutVersion() {
    return "Veltrane Version " + std::string(version::kShort) + FromU8(u8" (フリー版)");
}

std::string AboutDescription() {
    return FromU8(u8"写真などのファイルに更新日時から名前を付けます");
}

std::string SettingsTitle() {
    return FromU8(u8"Veltraneの設定");
}

std::string CancelWord() {
    return FromU8(u8"キャンセル");
}

std::string AboutButton() {
    return FromU8(u8"バージョン情報");
}

std::string NameFormat(int index) {
    static constexpr std::u8string_view kFormats[] = {
        u8"年月日_時分秒 (20040123_102334) 形式",
        u8"年月日_通番号 (20040123_0001) 形式",
        u8"年月_通番号 (200401_00001) 形式",
        u8"通番号のみ (000001) 形式",
        u8"日時文字列を入れない",
    };
    if (index < 0 || index >= static_cast<int>(std::size(kFormats))) {
        return {};
    }
    return FromU8(kFormats[index]);
}

std::string PrefixLabel() {
    return FromU8(u8"先頭に挿入する文字");
}

std::string SuffixLabel() {
    return FromU8(u8"末尾に挿入する文字");
}

std::string DigitsLabel() {
    return FromU8(u8"通番の桁数");
}

std::string FormatLabel() {
    return FromU8(u8"日時の書式");
}

std::string RecursiveSearch() {
    return FromU8(u8"サブフォルダを再帰的に検索する");
}
std::string UseCaptureTime() {
    return FromU8(u8"撮影日時を使う");
}

std::string UndoLastRunItem() {
    return FromU8(u8"直前の実行を元に戻す");
}

std::string UnfinishedRunQuestion(const std::string& folder) {
    const std::string where = folder.empty() ? "" : "'" + folder + "'" + FromU8(u8"での");
    return FromU8(u8"前回の") + where +
           FromU8(u8"実行は終わる前に止まりました。その実行を元に戻しますか？");
}

std::string UndoLastRunQuestion(const std::string& folder, std::size_t files,
                                const std::string& when) {
    return when + FromU8(u8"に'") + folder + FromU8(u8"'で実行した") + std::to_string(files) +
           FromU8(u8"個のファイルの変更を元に戻しますか？");
}

std::string UndoDone(int restored) {
    return std::to_string(restored) + FromU8(u8"個のファイルを元に戻しました。");
}

std::string NotRestored(int count, const std::string& lines) {
    return std::to_string(count) + FromU8(u8"個のファイルを元に戻せませんでした。\n") + lines;
}

std::string RunStopped(int notDone) {
    return FromU8(u8"実行は途中で中断されました。") + std::to_string(notDone) +
           FromU8(u8"個のファイルは処理されていません。");
}

std::string AbortQuestion() {
    return FromU8(u8"処理を中断しますか？");
}

std::string AbortButton() {
    return FromU8(u8"中断");
}

std::string ChooseFolderTitle() {
    return FromU8(u8"フォルダを選んでください");
}

std::string TableUnreadable(const std::string& path) {
    return FromU8(u8"行き先の記録 ") + path +
           FromU8(
               u8" を読めません。\n記録した行き先は使われず、このファイルは書き換えられません。");
}

std::string TableNotSaved(const std::string& path, const std::string& reason) {
    return FromU8(u8"行き先の記録 ") + path + FromU8(u8" を保存できませんでした。\n") + reason;
}

std::string NameOutsideCodePage(const std::string& name) {
    return name +
           FromU8(u8"    ERROR 名前にシステムの文字コードで表せない文字があるため扱えません。");
}

}  // namespace ui::texts
