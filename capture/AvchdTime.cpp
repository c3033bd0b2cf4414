#include "capture/AvchdTime.h"

#include <fstream>

#include "sys/Calendar.h"

namespace capture {

namespace {

// The user data's mark: a UUID, then "MDPM".
const std::string kMark("\x17\xee\x8c\x60\xf8\x4d\x11\xd9\x8c\xd6\x08\x00\x20\x0c\x9a\x66MDPM", 20);
constexpr unsigned char kDateTag = 0x18;  // zone, year (two bytes), month
constexpr unsigned char kTimeTag = 0x19;  // day, hour, minute, second

// A byte of two decimal digits; -1 when it is none.
int Bcd(char byte) {
    const int high = (static_cast<unsigned char>(byte) >> 4) & 0xF;
    const int low = static_cast<unsigned char>(byte) & 0xF;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

std::optional<std::int64_t> TimeOf(const std::string& entries) {
    std::string found[2];  // the date's and the time's four bytes
    for (std::size_t at = 0; at + 5 <= entries.size(); at += 5) {
        const auto tag = static_cast<unsigned char>(entries[at]);
        if (tag == kDateTag || tag == kTimeTag) {
            found[tag - kDateTag] = entries.substr(at + 1, 4);
        }
    }
    const std::string& date = found[0];
    const std::string& time = found[1];
    if (date.size() != 4 || time.size() != 4) {
        return std::nullopt;
    }
    const int century = Bcd(date[1]);
    const int year = Bcd(date[2]);
    const sys::CalendarTime stated{century * 100 + year, Bcd(date[3]), Bcd(time[0]),
                                   Bcd(time[1]),         Bcd(time[2]), Bcd(time[3])};
    if (century <= 0 || year < 0 || !sys::IsValidCalendarTime(stated)) {
        return std::nullopt;
    }
    return sys::WallClockSeconds(stated);
}

}  // namespace

std::optional<std::int64_t> ReadAvchdTime(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kAvchdScanLimit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t mark = bytes.find(kMark);
    if (mark == std::string::npos || mark + kMark.size() >= bytes.size()) {
        return std::nullopt;
    }
    const std::size_t start = mark + kMark.size() + 1;  // after the count of entries
    const std::size_t count = static_cast<unsigned char>(bytes[start - 1]);
    return TimeOf(bytes.substr(start, std::min(count * 5, bytes.size() - start)));
}

}  // namespace capture
