#include "capture/FileNameDate.h"

#include <array>

#include "sys/Calendar.h"

namespace capture {

namespace {

// What may follow a pattern in a name that states its time.
enum class After {
    Digits,   // a number (WhatsApp's WA0001): the pattern alone is no WhatsApp name
    NoDigit,  // the end of the name, or anything but a digit (IMG_20240518_101112_1.jpg)
    Any,      // anything (the milliseconds of PXL_20240518_101112345)
};

struct NamePattern {
    // As strftime writes it: %Y four digits of the year, %m %d %H %M %S two of the month, day,
    // hour, minute and second; every other character stands for itself.
    std::string_view shape;
    After after;
    bool utc = false;
    bool twelveHours = false;  // an " AM" or " PM" may follow (macOS in English)
};

constexpr std::array kPatterns{
    NamePattern{"IMG-%Y%m%d-WA", After::Digits},
    NamePattern{"VID-%Y%m%d-WA", After::Digits},
    NamePattern{"PXL_%Y%m%d_%H%M%S", After::Any, true},
    NamePattern{"IMG_%Y%m%d_%H%M%S", After::NoDigit},
    NamePattern{"VID_%Y%m%d_%H%M%S", After::NoDigit},
    NamePattern{"Screenshot_%Y%m%d-%H%M%S", After::NoDigit},
    NamePattern{"Screenshot %Y-%m-%d at %H.%M.%S", After::NoDigit, false, true},
    NamePattern{"signal-%Y-%m-%d-%H%M%S", After::NoDigit},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int* FieldOf(char conversion, sys::CalendarTime& time) {
    switch (conversion) {
        case 'Y':
            return &time.year;
        case 'm':
            return &time.month;
        case 'd':
            return &time.day;
        case 'H':
            return &time.hour;
        case 'M':
            return &time.minute;
        case 'S':
            return &time.second;
        default:
            return nullptr;
    }
}

// Reads " AM" or " PM" (the space may be U+202F, as macOS writes it) at name[at], moving at past
// it: the hour that hour of that half of the day is, nothing for an hour outside 1 to 12. hour
// itself when neither follows.
std::optional<int> TwelveHourClock(std::string_view name, std::size_t& at, int hour) {
    static constexpr std::array<std::string_view, 2> kSpaces{" ", "\xE2\x80\xAF"};
    for (const std::string_view space : kSpaces) {
        const std::string_view rest = name.substr(at);
        if (rest.size() < space.size() + 2 || rest.substr(0, space.size()) != space ||
            Lower(rest[space.size() + 1]) != 'm') {
            continue;
        }
        const char half = Lower(rest[space.size()]);
        if (half != 'a' && half != 'p') {
            continue;
        }
        at += space.size() + 2;
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        return hour % 12 + (half == 'p' ? 12 : 0);
    }
    return hour;
}

// Reads count digits of name at at into field; false when they are not all there.
bool ReadDigits(std::string_view name, std::size_t& at, std::size_t count, int& field) {
    for (std::size_t end = at + count; at < end; ++at) {
        if (at >= name.size() || !IsDigit(name[at])) {
            return false;
        }
        field = field * 10 + (name[at] - '0');
    }
    return true;
}

std::optional<NamedTime> Match(const NamePattern& pattern, std::string_view name) {
    sys::CalendarTime time;
    bool hasTime = false;
    std::size_t at = 0;
    const std::string_view shape = pattern.shape;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '%' && i + 1 < shape.size()) {
            const char conversion = shape[++i];
            if (!ReadDigits(name, at, conversion == 'Y' ? 4 : 2, *FieldOf(conversion, time))) {
                return std::nullopt;
            }
            hasTime = hasTime || conversion == 'H';
        } else if (at >= name.size() || Lower(name[at++]) != Lower(shape[i])) {
            return std::nullopt;
        }
    }
    if (pattern.twelveHours) {
        const auto hour = TwelveHourClock(name, at, time.hour);
        if (!hour) {
            return std::nullopt;
        }
        time.hour = *hour;
    }
    const bool digitFollows = at < name.size() && IsDigit(name[at]);
    if ((pattern.after == After::Digits && !digitFollows) ||
        (pattern.after == After::NoDigit && digitFollows)) {
        return std::nullopt;
    }
    // Year 0 is what a phone without a set clock writes, and no date.
    if (time.year == 0 || !sys::IsValidCalendarTime(time)) {
        return std::nullopt;
    }
    return NamedTime{sys::WallClockSeconds(time), pattern.utc, !hasTime};
}

}  // namespace

std::optional<NamedTime> TimeInFileName(std::string_view fileName) {
    // Every pattern starts with a letter: most names are passed over at their first byte.
    if (fileName.empty()) {
        return std::nullopt;
    }
    const char first = Lower(fileName.front());
    for (const NamePattern& pattern : kPatterns) {
        if (Lower(pattern.shape.front()) != first) {
            continue;
        }
        if (const auto time = Match(pattern, fileName)) {
            return time;
        }
    }
    return std::nullopt;
}

}  // namespace capture
