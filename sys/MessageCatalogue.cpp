/*
 * Decodes a gettext .mo catalogue into a lookup from key to translated forms. Read loads the file
 * whole and FromBytes takes the byte order from the magic number, then walks the key table and the
 * value table in step through Reader, which checks offsets and lengths against the data. The
 * result holds its own strings, so the bytes can go once decoding ends.
 */
#include "sys/MessageCatalogue.h"

#include <algorithm>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "sys/Text.h"

namespace sys {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// The same four bytes in reverse order: Reader first reads the lowest byte first, so this value
// shows that the file stores the highest byte first.
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderSize = 28;

// Only views the bytes, which must outlive it and the strings it hands out.
class Reader {
public:
    Reader(std::string_view bytes, bool swapped) : bytes(bytes), swapped(swapped) {}

    std::optional<std::uint32_t> Word(std::size_t offset) const {
        // The offset is compared first so that the subtraction cannot wrap below zero. With 28
        // bytes, offset 24 is the last that fits and 26 leaves only 2.
        if (offset > bytes.size() || bytes.size() - offset < 4) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte =
                static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
            // The bytes 01 00 00 00 give 1 unswapped and 0x01000000 swapped, whatever the byte
            // order of the machine.
            const int shift = swapped ? 8 * (3 - i) : 8 * i;
            value |= static_cast<std::uint32_t>(byte) << shift;
        }
        return value;
    }

    // The string that the table entry at offset (its length, then where it begins) names, up
    // to its first NUL: a plural entry's other forms and the key's plural follow that.
    std::optional<std::string_view> Entry(std::size_t offset) const {
        const auto whole = WholeEntry(offset);
        return whole ? std::optional(whole->substr(0, whole->find('\0'))) : std::nullopt;
    }

    // The same, with every form of a plural entry, NUL between them.
    std::optional<std::string_view> WholeEntry(std::size_t offset) const {
        const auto length = Word(offset);
        const auto start = Word(offset + 4);
        // Start and length are not added together, since a sum of two large values from the file
        // could wrap and pass the test.
        if (!length || !start || *start > bytes.size() || bytes.size() - *start < *length) {
            return std::nullopt;
        }
        return bytes.substr(*start, *length);
    }

private:
    std::string_view bytes;
    bool swapped;
};

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::FromBytes(std::string_view bytes) {
    const std::optional<std::uint32_t> magic = Reader(bytes, false).Word(0);
    if (bytes.size() < kHeaderSize || !magic || (*magic != kMagic && *magic != kSwappedMagic)) {
        return std::nullopt;
    }
    const Reader reader(bytes, *magic == kSwappedMagic);
    // These three words can be taken without a test because the size check above guarantees 28
    // bytes, and the last of them ends at byte 20.
    const std::uint32_t count = *reader.Word(8);
    const std::uint32_t keys = *reader.Word(12);
    const std::uint32_t values = *reader.Word(16);
    MessageCatalogue catalogue;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> key = reader.Entry(keys + std::size_t{8} * i);
        const std::optional<std::string_view> value =
            reader.WholeEntry(values + std::size_t{8} * i);
        // One entry outside the data refuses the whole catalogue; this also ends the loop early
        // when count is larger than the tables.
        if (!key || !value) {
            return std::nullopt;
        }
        // The empty key holds the catalogue's header, no message.
        if (key->empty() || value->empty() || value->front() == '\0') {
            continue;
        }
        std::vector<std::string> forms;
        // Splits at each NUL: "a", NUL, "b" gives two forms. A piece is pushed before the end is
        // tested, so forms is never empty, which Find relies on.
        for (std::string_view rest = *value;;) {
            const auto end = rest.find('\0');
            forms.push_back(Utf8ToCodePage(rest.substr(0, end)));
            if (end == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(end + 1);
        }
        catalogue.translations.emplace(*key, std::move(forms));
    }
    return catalogue;
}

std::optional<MessageCatalogue> MessageCatalogue::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return FromBytes(bytes);
}

std::optional<std::string> MessageCatalogue::Find(std::string_view key, std::size_t form) const {
    const auto found = translations.find(key);
    if (found == translations.end()) {
        return std::nullopt;
    }
    // A form beyond the last gives the last: with two forms, form 5 becomes index 1, and an entry
    // with a single form serves every number.
    return found->second[std::min(form, found->second.size() - 1)];
}

}  // namespace sys
