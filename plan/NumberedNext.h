#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the plan made a numbered entry's name, a format's or a name pattern's {n}, so that a run
// that finds the number taken by another program meanwhile names the file with a later number the
// same way, without working out the naming rule again: folder, then before, the number (key, "_"
// and at least digits digits, as NumberedBase writes it), then after (the old name, the suffix,
// or the pattern's text after its number; then the extension).
struct NumberedNext {
    std::string folder;  // with its separator at the end
    std::string before;  // the prefix, or the pattern's text before its number
    std::string key;     // the day or month of the number, or "" for a number per folder
    // What the number is counted per besides folder and key: a pattern's name with the number
    // left out (PatternShapeOf); "" for a format's.
    std::string shape;
    std::int64_t number = 0;
    int digits = 0;
    std::string after;
    // The id of the entry of the unit's first file: the files of a unit (RAW, JPEG and sidecars,
    // a Live Photo) are consecutive entries that share one number.
    int unit = 0;
};

// The path the entry would have with number; nothing when the file name would be longer than the
// file systems take (255 bytes). No failure otherwise.
std::optional<std::string> PathWithNumber(const NumberedNext& next, std::int64_t number);

// Whether PathWithNumber(next, number) is path, without making the path: the plan asks it of
// every numbered entry.
bool GivesPath(const NumberedNext& next, std::int64_t number, std::string_view path);
