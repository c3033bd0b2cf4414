/*
 * Walks the size-prefixed boxes of an ISO media file directly on disk. Find steps from box to box
 * through BoxAt, which reads a header with Read and returns the payload's span and the place of
 * the next box; a caller goes deeper by passing a found payload back as the span to search. All
 * searches on one BoxFile share its stream and its budget of box headers, so earlier searches
 * decide how many boxes a later one may still pass.
 */
#include "capture/IsoBoxes.h"

namespace capture {

BoxFile::BoxFile(const std::string& path) : in(path, std::ios::binary) {}

std::optional<BoxSpan> BoxFile::Whole() {
    if (!in.seekg(0, std::ios::end)) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    return BoxSpan{0, static_cast<std::uint64_t>(size)};
}

std::optional<std::string> BoxFile::Read(const BoxSpan& span, std::uint64_t limit) {
    if (span.end < span.start || span.end - span.start > limit) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(span.end - span.start), '\0');
    // A read that failed before leaves its mark on the stream, and without this every later read
    // would fail too.
    in.clear();
    if (!in.seekg(static_cast<std::streamoff>(span.start)) ||
        !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<BoxFile::Found> BoxFile::BoxAt(std::uint64_t at, const BoxSpan& within) {
    // The second test catches a sum that wraps past 64 bits. Reaching within.end stops here too,
    // before the budget is charged.
    if (at + 8 > within.end || at + 8 < at || boxesLeft <= 0) {
        return std::nullopt;
    }
    --boxesLeft;
    const auto header = Read({at, at + 8}, 8);
    if (!header) {
        return std::nullopt;
    }
    std::uint64_t size = ReadBigEndian(*header, 0, 4);
    std::uint64_t headerSize = 8;
    if (size == 1) {  // a 64-bit size follows the type
        const auto large = at + 16 <= within.end ? Read({at + 8, at + 16}, 8) : std::nullopt;
        if (at + 16 > within.end || !large) {
            return std::nullopt;
        }
        size = ReadBigEndian(*large, 0, 8);
        headerSize = 16;
    } else if (size == 0) {  // the box runs to the end of what holds it
        size = within.end - at;
    }
    // At least headerSize, so that next lies beyond at and Find moves on. A box at 100 of size 24
    // has its payload in [108, 124) and the next box at 124.
    if (size < headerSize || size > within.end - at) {
        return std::nullopt;
    }
    return Found{header->substr(4, 4), {at + headerSize, at + size}, at + size};
}

std::optional<BoxSpan> BoxFile::Find(const BoxSpan& within, const char* type) {
    std::uint64_t at = within.start;
    while (const auto box = BoxAt(at, within)) {
        if (box->type == type) {
            return box->payload;
        }
        at = box->next;
    }
    return std::nullopt;
}

std::uint64_t ReadBigEndian(const std::string& bytes, std::size_t offset, std::size_t length) {
    if (offset > bytes.size() || length > bytes.size() - offset) {
        return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

}  // namespace capture
