/*
 * Writes base names that hold a counted number and reads them back. CountKeyOf cuts the date part
 * out of a stamp and NumberedBase joins that key and a padded number; ReadNumberedName takes such
 * a name apart again. HasFormat ties them together: it reads a name back, compares its key with
 * the stamp's and checks how wide the number was written. KeyLength and DigitsOf give writing and
 * reading the same lengths, and nothing is kept between calls.
 */
#include "plan/NameFormat.h"

#include <algorithm>
#include <limits>

#include "plan/DateName.h"

std::optional<NameFormat> NameFormatOf(int index) {
    if (index < 0 || index >= kNameFormatCount) {
        return std::nullopt;
    }
    return static_cast<NameFormat>(index);
}

bool IsNumbered(NameFormat format) {
    return format == NameFormat::DayNumber || format == NameFormat::MonthNumber ||
           format == NameFormat::Number;
}

int DigitsOf(NameFormat format, int digits) {
    // A width outside 2 to 7, not just 0, falls through to the format's own.
    if (digits >= kFewestDigits && digits <= kMostDigits) {
        return digits;
    }
    switch (format) {
        case NameFormat::DayNumber:
            return 4;
        case NameFormat::MonthNumber:
            return 5;
        default:
            return 6;
    }
}

namespace {

// How many bytes of a stamp the format's key takes.
std::size_t KeyLength(NameFormat format) {
    switch (format) {
        case NameFormat::DayNumber:
            return 8;
        case NameFormat::MonthNumber:
            return 6;
        default:
            return 0;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

// Whether key reads as the year (1-9999), month and, for 8 bytes, day of a date.
bool IsDateKey(std::string_view key) {
    // Must come first: number() subtracts '0' from each byte without looking at it.
    if (!AllDigits(key)) {
        return false;
    }
    const auto number = [key](std::size_t at, std::size_t length) {
        int value = 0;
        for (const char c : key.substr(at, length)) {
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const int month = number(4, 2);
    if (number(0, 4) < 1 || month < 1 || month > 12) {
        return false;
    }
    // The day is held to 1-31 whatever the month.
    return key.size() == 6 || (number(6, 2) >= 1 && number(6, 2) <= 31);
}

}  // namespace

std::optional<std::string> CountKeyOf(NameFormat format, std::string_view stamp) {
    // Number has a key length of 0, so even an empty stamp gives it the key "".
    if (!IsNumbered(format) || stamp.size() < KeyLength(format)) {
        return std::nullopt;
    }
    return std::string(stamp.substr(0, KeyLength(format)));
}

std::string NumberedBase(std::string_view key, std::int64_t number, int digits) {
    std::string written = std::to_string(number);
    // Pads but never cuts: with 4 digits 12 becomes 0012, and 12345 stays as it is.
    if (written.size() < static_cast<std::size_t>(digits)) {
        written.insert(0, static_cast<std::size_t>(digits) - written.size(), '0');
    }
    return key.empty() ? written : std::string(key) + "_" + written;
}

std::optional<NumberedName> ReadNumberedName(NameFormat format, std::string_view baseName) {
    if (!IsNumbered(format)) {
        return std::nullopt;
    }
    const std::size_t keyLength = KeyLength(format);
    std::size_t at = 0;
    if (keyLength > 0) {
        // The size is compared first, so that baseName[keyLength] exists.
        if (baseName.size() <= keyLength || baseName[keyLength] != '_' ||
            !IsDateKey(baseName.substr(0, keyLength))) {
            return std::nullopt;
        }
        at = keyLength + 1;
    }
    std::size_t end = at;
    while (end < baseName.size() && IsDigit(baseName[end])) {
        ++end;
    }
    constexpr std::size_t kLongestNumber = 18;  // fits a signed 64-bit number
    // The upper limit also keeps the sum below from overflowing.
    if (end - at < static_cast<std::size_t>(kFewestDigits) || end - at > kLongestNumber) {
        return std::nullopt;
    }
    if (end < baseName.size() && baseName[end] != '_') {
        return std::nullopt;  // 0001a is not a number of ours
    }
    // The inner calls ask for the other two formats, so they skip this branch and the recursion
    // ends after one level.
    if (format == NameFormat::Number && (ReadNumberedName(NameFormat::DayNumber, baseName) ||
                                         ReadNumberedName(NameFormat::MonthNumber, baseName))) {
        return std::nullopt;  // 20040123_0001 holds no number 20040123 of this format
    }
    NumberedName read;
    read.key = std::string(baseName.substr(0, keyLength));
    for (const char c : baseName.substr(at, end - at)) {
        read.number = read.number * 10 + (c - '0');
    }
    // A view into baseName, whose bytes must outlive the result; the key is a copy.
    read.rest = baseName.substr(end);
    return read;
}

bool HasFormat(NameFormat format, int digits, std::string_view baseName, std::string_view stamp) {
    if (format == NameFormat::Stamp) {
        return IsStampName(baseName);
    }
    const auto read = ReadNumberedName(format, baseName);
    // A stamp too short for a key gives nothing, which equals no key, so the name is not taken as
    // matching.
    if (!read || read->key != CountKeyOf(format, stamp)) {
        return false;
    }
    const std::size_t keyLength = read->key.empty() ? 0 : read->key.size() + 1;
    // For 20040123_0001_old this is 17 - 4 - 9 = 4 digits, as DayNumber wants by default. With 4
    // wanted, 12345 passes too, but 00012 does not.
    const std::size_t width = baseName.size() - read->rest.size() - keyLength;
    const auto wanted = static_cast<std::size_t>(DigitsOf(format, digits));
    return width == wanted || (width > wanted && baseName[keyLength] != '0');
}
