#include "capture/PhotoZone.h"

#include <cstdlib>
#include <sstream>

#include "capture/CaptureTime.h"

namespace capture {

namespace {

constexpr int kLongestOffset = 14 * 60;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A rational "n/d" as a number; nothing when it is none or d is 0.
std::optional<double> Rational(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != slash && !IsDigit(text[i])) {
            return std::nullopt;
        }
    }
    const double denominator = std::atof(text.c_str() + slash + 1);
    if (denominator == 0) {
        return std::nullopt;
    }
    return std::atof(text.substr(0, slash).c_str()) / denominator;
}

}  // namespace

std::optional<int> ParseExifOffset(const std::string& text) {
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' ||
        !IsDigit(text[1]) || !IsDigit(text[2]) || !IsDigit(text[4]) || !IsDigit(text[5])) {
        return std::nullopt;
    }
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    const int offset = hours * 60 + minutes;
    if (minutes > 59 || offset > kLongestOffset) {
        return std::nullopt;
    }
    return text[0] == '-' ? -offset : offset;
}

std::optional<int> OffsetFromGps(std::int64_t wallClock, const std::string& gpsDate,
                                 const std::string& gpsTime) {
    const auto day = ParseExifDateTime(gpsDate + " 00:00:00");
    std::istringstream parts(gpsTime);
    std::string hour;
    std::string minute;
    std::string second;
    parts >> hour >> minute >> second;
    const auto h = Rational(hour);
    const auto m = Rational(minute);
    const auto s = Rational(second);
    if (!day || !h || !m || !s || *h >= 24 || *m >= 60 || *s >= 61) {
        return std::nullopt;
    }
    const double utc = static_cast<double>(*day) + *h * 3600 + *m * 60 + *s;
    const double quarters = (static_cast<double>(wallClock) - utc) / 900.0;
    const int offset = static_cast<int>(quarters < 0 ? quarters - 0.5 : quarters + 0.5) * 15;
    if (offset > kLongestOffset || offset < -kLongestOffset) {
        return std::nullopt;
    }
    return offset;
}

}  // namespace capture
