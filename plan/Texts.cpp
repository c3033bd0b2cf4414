#include "plan/Texts.h"

// Plain literals: the Windows build's execution character set makes them Shift-JIS.
namespace texts {

std::string RenameWord() {
    return "RENAME";
}
std::string CopyWord() {
    return "*COPY*";
}
std::string AlreadyThere() {
    return "  ＝  ";
}
std::string ModifiedTimeMark() {
    return " (更新日時)";
}

std::string CannotOpenFile(const std::string& path) {
    return path + "can't open this file!";
}
std::string TimeNotConvertible(const std::string& path) {
    return path + "  は更新日時を日付に変換できません。";
}
std::string PathTooLong(const std::string& path) {
    return path + "  はファイル名が長すぎるためリネームできません。";
}
std::string MissingSource(const std::string& path) {
    return path + "    ERROR ファイルが存在しないか読むことができません。";
}
std::string NothingFound(const std::string& folder) {
    return folder + "    を展開することができませんでした。";
}
std::string NotAFile(const std::string& path) {
    return path + "    ERROR 通常のファイルではないためリネームできません。";
}
std::string NameOutsideCodePage(const std::string& shown) {
    return shown + "    ERROR 名前にシステムの文字コードで表せない文字があるため扱えません。";
}

std::string RenameInPlace() {
    return "リネームのみ";
}

}  // namespace texts
