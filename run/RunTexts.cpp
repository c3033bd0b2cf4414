#include "run/RunTexts.h"

#include "sys/Translation.h"

// Plain literals: the Windows build's execution character set makes them Shift-JIS. Each is the
// key of its translation (sys/Translation.h).
namespace texts {

using sys::FillIn;

std::string RunTitle() {
    return TR("Veltrane 実行中");
}
std::string Renaming(const std::string& path) {
    return FillIn(TR("%sをリネーム中"), {path});
}
std::string Copying(const std::string& path) {
    return FillIn(TR("%sをコピー中"), {path});
}
std::string Renamed() {
    return TR("renamed");
}
std::string Copied() {
    return TR("copied!");
}
std::string RunSummary(int successes, int failures) {
    return FillIn(TR("終わりました。成功 %d個 失敗%d個"),
                  {std::to_string(successes), std::to_string(failures)});
}

std::string PathNotFound(const std::string& source, const std::string& destination) {
    return FillIn(TR("'%s'もしくは'%s'で指定したファイルまたはパスが見つかりません。"),
                  {source, destination});
}
std::string CannotCreate(const std::string& source, const std::string& destination) {
    return FillIn(TR("ファイルまたはディレクトリが既に存在するか、パスが無効で作成できない。"
                     "あるいは、%sがディレクトリであるのに、%sで別のパスを指定した。"),
                  {source, destination});
}
std::string InvalidName(const std::string& source) {
    return FillIn(TR("名前に無効な文字が使われている。%s"), {source});
}
std::string NeitherRenamedNorCopied(const std::string& source) {
    return FillIn(TR("'%s'は通常のファイルではないため、リネームもコピーもできません。"), {source});
}
std::string UnknownError(int error, const std::string& source, const std::string& destination) {
    return FillIn(TR("unknown error %d (%s -> %s)\n"),
                  {std::to_string(error), source, destination});
}

std::string Restored() {
    return TR("restored");
}
std::string CopyRemoved() {
    return TR("removed");
}
std::string LeftAsItIs() {
    return TR("left alone");
}
std::string NoLongerThere(const std::string& path) {
    return FillIn(TR("'%s'はもうありません。"), {path});
}
std::string ChangedSinceRun(const std::string& path) {
    return FillIn(TR("'%s'は実行の後で変わったため、そのままにしました。"), {path});
}
std::string OldNameTaken(const std::string& path) {
    return FillIn(TR("元の名前'%s'は既に使われているため、そのままにしました。"), {path});
}
std::string OriginalGone(const std::string& source, const std::string& copy) {
    return FillIn(TR("元のファイル'%s'がないか変わったため、コピー'%s'はそのままにしました。"),
                  {source, copy});
}
std::string JournalMalformed(const std::string& journal) {
    return FillIn(TR("実行の記録'%s'が壊れているため、何も元に戻しませんでした。"), {journal});
}
std::string JournalNotLocked(const std::string& journal, const std::string& reason) {
    return FillIn(TR("実行の記録'%s'をロックできないため、何も元に戻しませんでした (%s)。"),
                  {journal, reason});
}
std::string JournalNotWritten(const std::string& folder, const std::string& reason) {
    return FillIn(TR("実行の記録を'%s'に書けないため、実行しませんでした (%s)。"),
                  {folder, reason});
}
std::string NothingToUndo() {
    return TR("元に戻せる実行はありません。");
}
std::string RunStillGoing() {
    return TR("直前の実行はまだ終わっていません。");
}

}  // namespace texts
