#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Parts of a new name that come from outside the program: the user's prefix and suffix, and the
// values a name pattern takes from a file (a camera model). Such a part becomes a path, so it
// must never name a folder or a device, nor end in what the file systems drop.

inline constexpr std::size_t kLongestAffix = 64;  // bytes of a prefix or a suffix

enum class NamePartFault {
    Separator,      // '/' or '\'
    Control,        // a control character
    Reserved,       // one of < > : " | ? *
    LeadingSpace,   // Windows drops it, and it hides in a list
    TrailingSpace,  // Windows drops it
    TrailingDot,    // Windows drops it
    TooLong,        // more than kLongestAffix bytes
};

// Why a part is refused, and the character that is (empty for TooLong).
struct NamePartRefusal {
    NamePartFault fault;
    std::string character;  // bytes of the active code page
};

// The first reason to refuse text as a prefix or suffix; nothing when it is good. The second byte
// of a double-byte character is never taken for a character of its own.
std::optional<NamePartRefusal> CheckAffix(std::string_view text);

// text with each separator, control character and reserved character made "_", for a value a
// file gave; a leading or trailing space or trailing dot of the whole name is the caller's. No
// failure.
std::string SanitisedNamePart(std::string_view text);
