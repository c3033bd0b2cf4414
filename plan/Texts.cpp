/*
 * Holds the wording of the planning's marks, messages and destination item. Each function looks
 * its literal up through TR at every call, and those with arguments pass the result to FillIn with
 * the values to insert. A literal is also the lookup key, so rewording one, even in its spaces,
 * parts it from its translations until they are changed too.
 */
#include "plan/Texts.h"

#include "sys/Translation.h"

// Plain literals: the Windows build's execution character set makes them Shift-JIS. Each is the
// key of its translation (sys/Translation.h).
namespace texts {

std::string RenameWord() {
    return TR("RENAME");
}
std::string CopyWord() {
    return TR("*COPY*");
}
std::string AlreadyThere() {
    return TR("  ＝  ");
}
// The leading space, here and in the marks below, sets the mark off from the name before it.
std::string ModifiedTimeMark() {
    return TR(" (更新日時)");
}
std::string FileNameTimeMark() {
    return TR(" (ファイル名の日時)");
}
std::string TakeoutTimeMark() {
    return TR(" (Takeoutの撮影日時)");
}
std::string ZoneMark(const std::string& zone) {
    // Untranslated, zone "UTC+09:00" gives " (近くの写真と同じ UTC+09:00)".
    return sys::FillIn(TR(" (近くの写真と同じ %s)"), {zone});
}
std::string ShiftedMark(const std::string& shift) {
    return sys::FillIn(TR(" (時刻補正 %s)"), {shift});
}

std::string CannotOpenFile(const std::string& path) {
    return sys::FillIn(TR("%scan't open this file!"), {path});
}
std::string TimeNotConvertible(const std::string& path) {
    return sys::FillIn(TR("%s  は更新日時を日付に変換できません。"), {path});
}
std::string ShiftLeavesNames(const std::string& path, const std::string& shift) {
    // The arguments stand in the order of the key's two places: the path, then the shift. The
    // sentence states the years 1 to 9999 itself, so it must change if that range does.
    return sys::FillIn(
        TR("%s  は時刻補正 %s で名前にできる年 (1年から9999年) の外に出るためリネームできません。"),
        {path, shift});
}
std::string PathTooLong(const std::string& path) {
    return sys::FillIn(TR("%s  はファイル名が長すぎるためリネームできません。"), {path});
}
std::string MissingSource(const std::string& path) {
    return sys::FillIn(TR("%s    ERROR ファイルが存在しないか読むことができません。"), {path});
}
std::string NothingFound(const std::string& folder) {
    return sys::FillIn(TR("%s    を展開することができませんでした。"), {folder});
}
std::string NoFilesToPlan(const std::string& folder) {
    return sys::FillIn(TR("%s    には名前を変えるファイルがありません。"), {folder});
}
std::string NotAFile(const std::string& path) {
    return sys::FillIn(TR("%s    ERROR 通常のファイルではないためリネームできません。"), {path});
}
std::string LinkNotFollowed(const std::string& path) {
    return sys::FillIn(TR("%s    ERROR リンクはたどらないためリネームできません。"), {path});
}
std::string NameOutsideCodePage(const std::string& shown) {
    // Nothing is converted here: the caller passes a path already written in characters the code
    // page holds.
    return sys::FillIn(
        TR("%s    ERROR 名前にシステムの文字コードで表せない文字があるため扱えません。"), {shown});
}

std::string RenameInPlace() {
    // An item to choose, not a message about a source, so it names no path.
    return TR("リネームのみ");
}

}  // namespace texts
