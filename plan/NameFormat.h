#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The forms a new base name takes, in the settings dialog's order (profile CONFIG/NAMEFORMAT 0-4).
enum class NameFormat {
    Stamp,        // 20040123-102334, the file's date and time
    DayNumber,    // 20040123_0001, a number counted per day
    MonthNumber,  // 200401_00001, a number counted per month
    Number,       // 000001, a number counted per destination folder
    Keep,         // the old base name, with the prefix and suffix only
};

inline constexpr int kNameFormatCount = 5;
inline constexpr int kFewestDigits = 2;
inline constexpr int kMostDigits = 7;

// The format of a profile or dialog index; nothing outside 0-4. No failure.
std::optional<NameFormat> NameFormatOf(int index);
// Whether the format counts files.
bool IsNumbered(NameFormat format);
// The width its example shows (4, 5, 6) when the user chose none (digits 0); else digits.
int DigitsOf(NameFormat format, int digits);

// What a numbered name counts in: the date part of stamp ("20040123", "200401"), or "" for
// Number; stamp is FormatStamp's "YYYYMMDD-hhmmss". Nothing for the other formats.
std::optional<std::string> CountKeyOf(NameFormat format, std::string_view stamp);

// key, "_" when key is not empty, and number written with at least digits digits.
std::string NumberedBase(std::string_view key, std::int64_t number, int digits);

// A base name of a numbered format read back: its key and number, and the bytes after the number
// (empty, or "_" and an old name).
struct NumberedName {
    std::string key;
    std::int64_t number = 0;
    std::string_view rest;
};
// baseName read as a name of format (prefix and suffix already taken off): a key of the format's
// shape, "_" (not for Number), and at least kFewestDigits digits; nothing when it is not one, or
// when its number would not fit.
std::optional<NumberedName> ReadNumberedName(NameFormat format, std::string_view baseName);

// Whether baseName (prefix and suffix taken off) already has format with digits and agrees with
// stamp, its file's own time: such a file keeps its name. A number wider than digits counts only
// without leading zeros, as a number that needed more digits is written.
bool HasFormat(NameFormat format, int digits, std::string_view baseName, std::string_view stamp);
