#include "run/RunTexts.h"

#include <cstdio>

// Plain literals: the Windows build's execution character set makes them Shift-JIS.
namespace texts {

std::string RunTitle() {
    return "Veltrane 実行中";
}
std::string Renaming(const std::string& path) {
    return path + "をリネーム中";
}
std::string Copying(const std::string& path) {
    return path + "をコピー中";
}
std::string Renamed() {
    return "renamed";
}
std::string Copied() {
    return "copied!";
}
std::string RunSummary(int successes, int failures) {
    char text[128];
    std::snprintf(text, sizeof text, "終わりました。成功 %d個 失敗%d個", successes, failures);
    return text;
}

std::string PathNotFound(const std::string& source, const std::string& destination) {
    return "'" + source + "'もしくは'" + destination +
           "'で指定したファイルまたはパスが見つかりません。";
}
std::string CannotCreate(const std::string& source, const std::string& destination) {
    return "ファイルまたはディレクトリが既に存在するか、パスが無効で作成できない。あるいは、" +
           source + "がディレクトリであるのに、" + destination + "で別のパスを指定した。";
}
std::string InvalidName(const std::string& source) {
    return "名前に無効な文字が使われている。" + source;
}
std::string NeitherRenamedNorCopied(const std::string& source) {
    return "'" + source + "'は通常のファイルではないため、リネームもコピーもできません。";
}
std::string UnknownError(int error, const std::string& source, const std::string& destination) {
    return "unknown error " + std::to_string(error) + " (" + source + " -> " + destination + ")\n";
}

std::string Restored() {
    return "restored";
}
std::string CopyRemoved() {
    return "removed";
}
std::string LeftAsItIs() {
    return "left alone";
}
std::string NoLongerThere(const std::string& path) {
    return "'" + path + "'はもうありません。";
}
std::string ChangedSinceRun(const std::string& path) {
    return "'" + path + "'は実行の後で変わったため、そのままにしました。";
}
std::string OldNameTaken(const std::string& path) {
    return "元の名前'" + path + "'は既に使われているため、そのままにしました。";
}
std::string OriginalGone(const std::string& source, const std::string& copy) {
    return "元のファイル'" + source + "'がないか変わったため、コピー'" + copy +
           "'はそのままにしました。";
}
std::string JournalMalformed(const std::string& journal) {
    return "実行の記録'" + journal + "'が壊れているため、何も元に戻しませんでした。";
}
std::string JournalNotWritten(const std::string& folder, const std::string& reason) {
    return "実行の記録を'" + folder + "'に書けないため、実行しませんでした (" + reason + ")。";
}
std::string NothingToUndo() {
    return "元に戻せる実行はありません。";
}
std::string RunStillGoing() {
    return "直前の実行はまだ終わっていません。";
}

}  // namespace texts
