#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The JSON files Google Takeout writes beside each photo it exports (photo.jpg.json, or cut short
// as photo.jpg.supplemental-metadata.json and photo.jpg.supplemental-metad.json), which keep the
// time the photo was taken when the photo itself no longer says.
namespace capture {

// A Takeout JSON of more bytes than this is none: Takeout's are a few kilobytes.
inline constexpr std::size_t kLargestTakeoutJson = 1 << 20;

// The UTC seconds since 1970 at which text, a whole JSON document, says its photo was taken: the
// member "timestamp" (a string of digits, as Takeout writes it, or a number) of the top-level
// object's "photoTakenTime". Nothing when text is no well-formed JSON (nested at most 64 deep),
// holds no such member, or holds 0 (unset) or a number past year 9999. No failure.
std::optional<std::int64_t> TakeoutTakenTime(std::string_view text);

// TakeoutTakenTime of the file at path, read up to kLargestTakeoutJson bytes; nothing when it
// cannot be read or is longer. No failure.
std::optional<std::int64_t> ReadTakeoutTakenTime(const std::string& path);

// The name of the photo a Takeout JSON of the file name jsonName belongs to ("IMG_1.jpg" for
// "IMG_1.jpg.json" and its two longer forms); nothing for any other name. No failure.
std::optional<std::string_view> TakeoutPhotoName(std::string_view jsonName);

}  // namespace capture
