/*
 * Finds the creation date in AVI, Matroska and ASF files by walking their chunks, elements or
 * objects, stepping over the media by its size or stopping before it. Each of the three readers
 * opens its own Bytes, whose step budget is shared by all searches in that file, and narrows a
 * range of file positions from container to container until the date is found. AVI dates are text
 * and go through ParseRiffDate; the other two are binary counts from epochs of their own, shifted
 * here to 1970.
 */
#include "capture/OtherVideoTimes.h"

#include <array>
#include <fstream>
#include <sstream>

#include "capture/CaptureTime.h"
#include "sys/Calendar.h"

namespace capture {

namespace {

constexpr int kStepLimit = 4096;                      // chunks or elements looked at in one file
constexpr std::uint64_t kTextLimit = 256;             // a date's text
constexpr std::int64_t kMatroskaEpoch = 978307200;    // 2001-01-01 00:00:00 UTC
constexpr std::int64_t kFileTimeEpoch = 11644473600;  // from 1601-01-01 to 1970-01-01, UTC

// Reads a file's bytes by place, each reading counted against kStepLimit.
class Bytes {
public:
    // Opening at the end lets tellg give the size. A file that cannot be opened counts as empty,
    // and the readers find nothing in it.
    explicit Bytes(const std::string& path) : in(path, std::ios::binary | std::ios::ate) {
        size = in ? static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0)) : 0;
    }
    std::uint64_t Size() const { return size; }

    std::optional<std::string> Read(std::uint64_t at, std::uint64_t length) {
        // Refused ranges cost a step too. The bounds are checked before the string is allocated,
        // so a size field cannot ask for more memory than the file has bytes; subtracting avoids a
        // sum that could wrap.
        if (--stepsLeft < 0 || at > size || length > size - at) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(length), '\0');
        in.clear();
        if (!in.seekg(static_cast<std::streamoff>(at)) ||
            !in.read(bytes.data(), static_cast<std::streamsize>(length))) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    std::ifstream in;
    std::uint64_t size = 0;
    int stepsLeft = kStepLimit;
};

// A little-endian number, built from its last byte down: bytes 10 02 give 0x0210. The range is not
// checked, so the caller must know that bytes reaches at + length.
std::uint64_t Little(const std::string& bytes, std::size_t at, std::size_t length) {
    std::uint64_t value = 0;
    for (std::size_t i = length; i > 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

// The payload of the first RIFF chunk of id in [start, end), or of the first list of that type
// (its type left out).
std::optional<std::pair<std::uint64_t, std::uint64_t>> RiffFind(Bytes& file, std::uint64_t start,
                                                                std::uint64_t end,
                                                                const std::string& id) {
    for (std::uint64_t at = start; at + 8 <= end;) {
        // Twelve bytes take in the type that follows a list's size. With fewer left, eight still
        // suffice to match a plain chunk.
        const auto header = file.Read(at, 12 <= end - at ? 12 : 8);
        if (!header) {
            return std::nullopt;
        }
        const std::uint64_t size = Little(*header, 4, 4);
        if (size > end - at - 8) {
            return std::nullopt;
        }
        const std::string chunk = header->substr(0, 4);
        if (chunk == id) {
            return std::pair(at + 8, at + 8 + size);
        }
        if (chunk == "LIST" && header->size() == 12 && header->substr(8, 4) == id) {
            return std::pair(at + 12, at + 8 + size);
        }
        // A chunk at 100 of size 5 has its payload in 108 to 112 and a pad byte at 113, so the
        // next begins at 114.
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

std::optional<std::int64_t> RiffText(Bytes& file, std::uint64_t start, std::uint64_t end,
                                     const std::string& id) {
    const auto chunk = RiffFind(file, start, end, id);
    // Checked before reading, so an oversized chunk costs no read of its payload.
    if (!chunk || chunk->second - chunk->first > kTextLimit) {
        return std::nullopt;
    }
    const auto text = file.Read(chunk->first, chunk->second - chunk->first);
    // Passing c_str() cuts the text at its first zero byte, which drops any padding behind the
    // date.
    return text ? ParseRiffDate(text->c_str()) : std::nullopt;
}

// Compares the first three letters without regard to case, so "MAR" and "March" both give 3; 0
// means no month matched.
int MonthOf(const std::string& name) {
    static const std::array<const char*, 12> months = {"jan", "feb", "mar", "apr", "may", "jun",
                                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    std::string lower;
    for (const char c : name.substr(0, 3)) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (lower == months[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Matroska's variable-length numbers: the count of leading zero bits of the first byte says how
// many bytes follow. An element's ID keeps its marker bit, a size loses it.
struct Vint {
    std::uint64_t value = 0;
    std::size_t length = 0;
    bool unknown = false;  // a size of all ones: the element runs to the end of its parent
};

// Bytes 42 86 have their first set bit in second place, so the number is two bytes long: 0x4286
// with the marker kept, 0x286 without it.
std::optional<Vint> ReadVint(const std::string& bytes, std::size_t at, bool keepMarker) {
    if (at >= bytes.size()) {
        return std::nullopt;
    }
    const auto first = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 1;
    while (length <= 8 && (first & (0x80 >> (length - 1))) == 0) {
        ++length;
    }
    // A first byte of 0 holds no marker and leaves length at 9, which is refused, as is a number
    // cut off by the end of bytes.
    if (length > 8 || at + length > bytes.size()) {
        return std::nullopt;
    }
    std::uint64_t value = keepMarker ? first : first & ((0x80 >> (length - 1)) - 1);
    // Starts with the value bits of the first byte; the loop then requires FF in the rest. FF
    // alone is an unknown size, and so is 01 followed by seven FF.
    bool allOnes = value == (0x80U >> (length - 1)) - 1;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        allOnes = allOnes && byte == 0xFF;
        value = value << 8 | byte;
    }
    return Vint{value, length, !keepMarker && allOnes};
}

// Places are counted from the start of the file, so a payload and end can serve directly as the
// range of the next search.
struct Element {
    std::uint64_t id = 0;
    std::uint64_t payload = 0;  // where its payload begins
    std::uint64_t end = 0;
};

std::optional<Element> ElementAt(Bytes& file, std::uint64_t at, std::uint64_t end) {
    // Sixteen bytes hold the longest ID and size, eight each. The caller keeps at no greater than
    // end, or the subtraction would wrap.
    const auto header = file.Read(at, std::min<std::uint64_t>(16, end - at));
    const auto id = header ? ReadVint(*header, 0, true) : std::nullopt;
    const auto size = id ? ReadVint(*header, id->length, false) : std::nullopt;
    if (!size) {
        return std::nullopt;
    }
    const std::uint64_t payload = at + id->length + size->length;
    if (payload > end) {
        return std::nullopt;
    }
    // A size past the end of the parent, as a cut file's segment has, is read as its end.
    if (size->unknown || size->value > end - payload) {
        return Element{id->value, payload, end};
    }
    return Element{id->value, payload, payload + size->value};
}

// Looks only at elements side by side in [start, end), never inside them. One of unknown size
// reaches to end, so if it is not the one sought, the search finishes there.
std::optional<Element> MatroskaFind(Bytes& file, std::uint64_t start, std::uint64_t end,
                                    std::uint64_t id) {
    for (std::uint64_t at = start; at < end;) {
        const auto element = ElementAt(file, at, end);
        if (!element || element->id == 0x1F43B675) {  // a cluster: the media has begun
            return std::nullopt;
        }
        if (element->id == id) {
            return element;
        }
        at = element->end;
    }
    return std::nullopt;
}

}  // namespace

// Tries Exif's form, then ctime's, then a bare date. A text that has ctime's shape but states an
// impossible date gives nothing and is not tried further.
std::optional<std::int64_t> ParseRiffDate(const std::string& text) {
    if (const auto stated = ParseExifDateTime(text)) {
        return stated;
    }
    // ctime's form: "Mon Mar 10 15:04:43 2003".
    std::istringstream words(text);
    std::string weekday, month;
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    char colon1 = 0, colon2 = 0;
    // Each number stops at a colon, which the next char takes: "15:04:43" fills 15, 4 and 43.
    if (!(words >> weekday >> month >> day >> hour >> colon1 >> minute >> colon2 >> second >>
          year) ||
        colon1 != ':' || colon2 != ':') {
        // A date alone ("2005-08-17", INFO's ICRD as ffmpeg writes it).
        const auto date =
            text.size() >= 10 ? ParseMetadataDateTime(text.substr(0, 10)) : std::nullopt;
        return date ? std::optional(date->seconds) : std::nullopt;
    }
    const sys::CalendarTime stated{year, MonthOf(month), day, hour, minute, second};
    if (year <= 0 || !sys::IsValidCalendarTime(stated)) {
        return std::nullopt;
    }
    return sys::WallClockSeconds(stated);
}

std::optional<std::int64_t> ReadAviTime(const std::string& path) {
    Bytes file(path);
    const auto header = file.Read(0, 12);
    if (!header || header->compare(0, 4, "RIFF") != 0 || header->compare(8, 4, "AVI ") != 0) {
        return std::nullopt;
    }
    // The RIFF size leaves out the 8 bytes of its ID and size field: 1000 means an end at 1008, or
    // at the file's real end if that comes sooner.
    const std::uint64_t end = std::min(file.Size(), Little(*header, 4, 4) + 8);
    // The header list's date goes first, then one at the top level, then INFO's. A text that
    // cannot be parsed lets the next place be tried.
    if (const auto headers = RiffFind(file, 12, end, "hdrl")) {
        if (const auto time = RiffText(file, headers->first, headers->second, "IDIT")) {
            return time;
        }
    }
    if (const auto time = RiffText(file, 12, end, "IDIT")) {
        return time;
    }
    const auto info = RiffFind(file, 12, end, "INFO");
    return info ? RiffText(file, info->first, info->second, "ICRD") : std::nullopt;
}

std::optional<std::int64_t> ReadMatroskaTime(const std::string& path) {
    Bytes file(path);
    const auto header = ElementAt(file, 0, file.Size());
    if (!header || header->id != 0x1A45DFA3) {
        return std::nullopt;
    }
    // The segment follows the header as its sibling, so the search starts at the header's end;
    // info and date are then sought inside the payload found before.
    const auto segment = MatroskaFind(file, header->end, file.Size(), 0x18538067);
    const auto info =
        segment ? MatroskaFind(file, segment->payload, segment->end, 0x1549A966) : std::nullopt;
    const auto date = info ? MatroskaFind(file, info->payload, info->end, 0x4461) : std::nullopt;
    if (!date || date->end - date->payload != 8) {
        return std::nullopt;
    }
    const auto bytes = file.Read(date->payload, 8);
    if (!bytes) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : *bytes) {
        value = value << 8 | static_cast<unsigned char>(c);
    }
    // The eight bytes, highest first, are a signed count, so a set top bit makes it negative.
    const auto nanoseconds = static_cast<std::int64_t>(value);
    // Floor division: a date before 2001 counts back.
    const std::int64_t seconds = nanoseconds / 1000000000 - (nanoseconds % 1000000000 < 0);
    // One nanosecond before 2001 divides to 0, is lowered to -1, and gives 978307199, the last
    // second of 2000.
    return kMatroskaEpoch + seconds;
}

std::optional<std::int64_t> ReadAsfTime(const std::string& path) {
    // The lengths are given because both identifiers contain zero bytes, at which a string built
    // from the bare literal would end.
    static const std::string kHeader(
        "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
    static const std::string kFileProperties(
        "\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
    Bytes file(path);
    const auto header = file.Read(0, 30);
    if (!header || header->compare(0, 16, kHeader) != 0) {
        return std::nullopt;
    }
    const std::uint64_t end = std::min(file.Size(), Little(*header, 16, 8));
    const std::uint64_t count = Little(*header, 24, 4);
    std::uint64_t at = 30;
    for (std::uint64_t i = 0; i < count && at + 24 <= end; ++i) {
        // 56 bytes reach just past the date at 48 to 55. Near the end of the header fewer are
        // read, hence the size check before the date is taken.
        const auto object = file.Read(at, std::min<std::uint64_t>(end - at, 56));
        if (!object) {
            return std::nullopt;
        }
        const std::uint64_t size = Little(*object, 16, 8);
        // An object's size includes its own 24-byte head; a smaller one could keep the walk from
        // advancing.
        if (size < 24 || size > end - at) {
            return std::nullopt;
        }
        if (object->compare(0, 16, kFileProperties) == 0 && object->size() == 56) {
            const std::uint64_t ticks = Little(*object, 48, 8);  // 100 ns since 1601 UTC
            if (ticks == 0) {
                return std::nullopt;
            }
            // Dividing before the cast keeps any 64-bit count within the signed range.
            // 116444736000000000 ticks make 11644473600 seconds, which gives 0, the start of 1970.
            return static_cast<std::int64_t>(ticks / 10000000) - kFileTimeEpoch;
        }
        at += size;
    }
    return std::nullopt;
}

}  // namespace capture
