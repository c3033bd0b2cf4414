/*
 * Builds the messages of a run and of its undo. A fixed text goes through TR alone; one with
 * arguments is translated first and then filled in by FillIn, so paths and numbers never become
 * part of the key. The functions keep no state, and apart from JournalNotWritten, which may look
 * up a folder, they only put their arguments into the text.
 */
#include "run/RunTexts.h"

#include "sys/Folders.h"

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
std::string Failed() {
    return TR("failed");
}
// FillIn takes its arguments as strings, so the counts are converted first, successes before
// failures as in the text: 3 and 1 read as 3 succeeded, 1 failed.
std::string RunSummary(int successes, int failures) {
    return FillIn(TR("終わりました。成功 %d個 失敗%d個"),
                  {std::to_string(successes), std::to_string(failures)});
}
std::string RunStopped(int notDone) {
    return FillIn(TR("実行は途中で中断されました。%d個のファイルは処理されていません。"),
                  {std::to_string(notDone)});
}
std::string NotDone() {
    return TR("not done");
}

std::string PathNotFound(const std::string& source, const std::string& destination) {
    return FillIn(TR("'%s'もしくは'%s'で指定したファイルまたはパスが見つかりません。"),
                  {source, destination});
}
// The two adjacent literals join into a single key, so a change to either half changes the key the
// catalogues need.
std::string CannotCreate(const std::string& source, const std::string& destination) {
    return FillIn(TR("ファイルまたはディレクトリが既に存在するか、パスが無効で作成できない。"
                     "あるいは、%sがディレクトリであるのに、%sで別のパスを指定した。"),
                  {source, destination});
}
// Names the source, although the text is about invalid characters in a name.
std::string InvalidName(const std::string& source) {
    return FillIn(TR("名前に無効な文字が使われている。%s"), {source});
}
std::string NeitherRenamedNorCopied(const std::string& source) {
    return FillIn(TR("'%s'は通常のファイルではないため、リネームもコピーもできません。"), {source});
}
std::string DiskFull(const std::string& destination) {
    return FillIn(TR("ディスクに空きがないため、'%s'を作れませんでした。"), {destination});
}
std::string ReadOnlyDisk(const std::string& destination) {
    return FillIn(TR("'%s'は読み取り専用のディスクにあるため、作れませんでした。"), {destination});
}
std::string NameTooLong(const std::string& destination) {
    return FillIn(TR("'%s'は名前が長すぎて、そのファイルシステムに作れません。"), {destination});
}
std::string AlreadyThere(const std::string& destination) {
    return FillIn(TR("'%s'は既にあるため、上書きしませんでした。"), {destination});
}
// The text speaks of renaming only, so it does not suit a failed copy.
std::string OtherDisk(const std::string& source, const std::string& destination) {
    return FillIn(TR("'%s'と'%s'は別のディスクにあるため、名前を変えられません。"),
                  {source, destination});
}
std::string DiskError(const std::string& source, const std::string& destination) {
    return FillIn(TR("'%s'を読むか'%s'に書く間にディスクのエラーが起きました。"),
                  {source, destination});
}
// Unlike the other texts this one ends in a line break: 5, "a" and "b" give "unknown error 5 (a ->
// b)" and a new line.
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
// path is the original name that is now in use, not the name the run gave.
std::string OldNameTaken(const std::string& path) {
    return FillIn(TR("元の名前'%s'は既に使われているため、そのままにしました。"), {path});
}
std::string OriginalGone(const std::string& source, const std::string& copy) {
    return FillIn(TR("元のファイル'%s'がないか変わったため、コピー'%s'はそのままにしました。"),
                  {source, copy});
}
// The text names the copy first, so the arguments go in the reverse of the parameter order;
// OriginalGone keeps source before copy.
std::string CopyDiffers(const std::string& source, const std::string& copy) {
    return FillIn(TR("コピー'%s'の中身が元のファイル'%s'と違うため、コピーはそのままにしました。"),
                  {copy, source});
}
// Says that nothing was taken back, so it holds only while no file has been restored yet. The same
// goes for the next two texts.
std::string JournalMalformed(const std::string& journal) {
    return FillIn(TR("実行の記録'%s'が壊れているため、何も元に戻しませんでした。"), {journal});
}
std::string JournalOutsideFolders(const std::string& journal, const std::string& path) {
    return FillIn(TR("実行の記録'%s'が実行のフォルダーの外の'%s'"
                     "を指しているため、何も元に戻しませんでした。"),
                  {journal, path});
}
std::string JournalNotLocked(const std::string& journal, const std::string& reason) {
    return FillIn(TR("実行の記録'%s'をロックできないため、何も元に戻しませんでした (%s)。"),
                  {journal, reason});
}
// Says the run was not carried out, so it fits only before the first file is touched. An empty
// folder is replaced in two steps, DataFolder and then DataFolderPlace, so that the message can
// still name a place.
std::string JournalNotWritten(const std::string& folder, const std::string& reason) {
    // A data folder that cannot be made comes as an empty path: the one it would have been.
    std::string named = folder.empty() ? sys::DataFolder(false) : folder;
    if (named.empty()) {
        named = sys::DataFolderPlace();
    }
    return FillIn(TR("実行の記録を'%s'に書けないため、実行しませんでした (%s)。"), {named, reason});
}
std::string NothingToUndo() {
    return TR("元に戻せる実行はありません。");
}
std::string RunStillGoing() {
    return TR("直前の実行はまだ終わっていません。");
}

}  // namespace texts
