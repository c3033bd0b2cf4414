#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folders a file may be put in after its date, below the destination of a copy or below the
// file's own folder when it is renamed in place (profile CONFIG/FOLDERS 0-4, the dialog's order).
enum class DateFolders {
    None,
    Year,          // 2004
    YearMonth,     // 2004/01
    YearMonthDay,  // 2004/01/23
    Date,          // 2004-01-23
};

inline constexpr int kDateFoldersCount = 5;

// The choice of a profile or dialog index; nothing outside 0-4. No failure.
std::optional<DateFolders> DateFoldersOf(int index);
// The choice a --folders word names (none, year, year/month, year/month/day, date); nothing for
// another word.
std::optional<DateFolders> DateFoldersNamed(std::string_view word);

// The folder below the base that a file of stamp (FormatStamp's "YYYYMMDD-hhmmss") goes to, its
// steps joined by the path separator: "2004/01"; empty for None.
std::string DateFolderOf(DateFolders folders, std::string_view stamp);

// Whether relative (steps joined by separators, none at either end) is a folder DateFolderOf
// makes for some choice and date, or one of the folders above it ("2004" of "2004/01/23"): the
// folders a run may make below a base.
bool IsDateFolder(std::string_view relative);
