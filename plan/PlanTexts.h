#pragma once

// The texts the planning and the run put into the list, and the choice of destination offers.
namespace texts {

inline constexpr const char* kRenameWord = "RENAME";
inline constexpr const char* kCopyWord = "*COPY*";
inline constexpr const char* kAlreadyThere = "  ＝  ";
inline constexpr const char* kCannotOpenFile = "can't open this file!";
inline constexpr const char* kTimeNotConvertible = "  は更新日時を日付に変換できません。";
inline constexpr const char* kPathTooLong = "  はファイル名が長すぎるためリネームできません。";
inline constexpr const char* kMissingSource =
    "    ERROR ファイルが存在しないか読むことができません。";
inline constexpr const char* kNothingFound = "    を展開することができませんでした。";
inline constexpr const char* kNotAFile = "    ERROR 通常のファイルではないためリネームできません。";
inline constexpr const char* kRenamed = "renamed";
inline constexpr const char* kCopied = "copied!";
inline constexpr const char* kRunTitle = "Veltrane 実行中";
inline constexpr const char* kRenaming = "をリネーム中";
inline constexpr const char* kCopying = "をコピー中";
inline constexpr const char* kRenameInPlace = "リネームのみ";

}  // namespace texts
