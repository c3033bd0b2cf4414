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
std::string ModifiedTimeMark() {
    return TR(" (更新日時)");
}

std::string CannotOpenFile(const std::string& path) {
    return sys::FillIn(TR("%scan't open this file!"), {path});
}
std::string TimeNotConvertible(const std::string& path) {
    return sys::FillIn(TR("%s  は更新日時を日付に変換できません。"), {path});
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
    return sys::FillIn(
        TR("%s    ERROR 名前にシステムの文字コードで表せない文字があるため扱えません。"), {shown});
}

std::string RenameInPlace() {
    return TR("リネームのみ");
}

}  // namespace texts
