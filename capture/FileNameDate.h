#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The date and time that the names phones and messengers give their files state, for a file
// whose metadata states none: WhatsApp's IMG-20240518-WA0001.jpg, Pixel's PXL_20240518_101112345
// .jpg, Android's IMG_20240518_101112.jpg, screenshots, Signal's signal-2024-05-18-101112.jpg.
namespace capture {

struct NamedTime {
    // Seconds since 1970-01-01 00:00:00: of the wall clock the name shows (sys::WallClockSeconds),
    // or of UTC when utc is set (a Pixel names its files in UTC).
    std::int64_t seconds = 0;
    bool utc = false;
    bool dateOnly = false;  // the name states a day alone (WhatsApp): seconds is its midnight

    bool operator==(const NamedTime&) const = default;
};

// The time fileName (a file name, with or without its extension, never a folder) states by one
// of the known patterns; nothing when it follows none, or when its date or time does not exist
// (20241345, 25:00:00). Letters of the patterns match in either case. No failure.
std::optional<NamedTime> TimeInFileName(std::string_view fileName);

}  // namespace capture
