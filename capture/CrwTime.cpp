#include "capture/CrwTime.h"

#include <fstream>

namespace capture {

namespace {

constexpr std::uint32_t kEntryLimit = 1 << 12;  // a directory of Canon's holds a few dozen
constexpr int kDepthLimit = 4;                  // the time lies one heap below the root
constexpr std::uint32_t kTimeStamp = 0x180e;
constexpr std::uint32_t kImageProperties = 0x300a;

std::uint32_t Little(const std::string& bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    for (std::size_t i = length; i > 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

// The heaps of a CIFF file: each is a span of the file whose last four bytes give the place of
// its directory in it, a count and then ten-byte entries (tag, size, offset in the heap). Only
// the directories and the time are read, never the image.
class Heaps {
public:
    explicit Heaps(const std::string& path) : in(path, std::ios::binary | std::ios::ate) {
        size = in ? static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0)) : 0;
    }

    std::uint64_t Size() const { return size; }

    std::optional<std::string> Read(std::uint64_t start, std::uint64_t length) {
        if (start > size || length > size - start) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(length), '\0');
        in.clear();
        if (!in.seekg(static_cast<std::streamoff>(start)) ||
            !in.read(bytes.data(), static_cast<std::streamsize>(length))) {
            return std::nullopt;
        }
        return bytes;
    }

    // The time stamp in the heap [start, start + length), found in its image properties.
    std::optional<std::int64_t> Find(std::uint64_t start, std::uint64_t length, int depth) {
        const auto tail =
            length >= 4 && depth < kDepthLimit ? Read(start + length - 4, 4) : std::nullopt;
        const std::uint32_t directory = tail ? Little(*tail, 0, 4) : 0;
        const auto counted =
            tail && directory <= length - 4 ? Read(start + directory, 2) : std::nullopt;
        const std::uint32_t count = counted ? Little(*counted, 0, 2) : 0;
        if (!counted || count > kEntryLimit || std::uint64_t{count} * 10 > length - directory - 2) {
            return std::nullopt;
        }
        const auto entries = Read(start + directory + 2, std::uint64_t{count} * 10);
        for (std::uint32_t i = 0; entries && i < count; ++i) {
            const std::uint32_t tag = Little(*entries, i * 10, 2);
            const std::uint32_t valueSize = Little(*entries, i * 10 + 2, 4);
            const std::uint32_t offset = Little(*entries, i * 10 + 6, 4);
            // A value held in the entry itself, or one outside its heap, is not the time.
            if ((tag & 0xC000) != 0 || offset > length || valueSize > length - offset) {
                continue;
            }
            if ((tag & 0x3FFF) == kTimeStamp && valueSize >= 4) {
                const auto value = Read(start + offset, 4);
                return value ? std::optional<std::int64_t>(Little(*value, 0, 4)) : std::nullopt;
            }
            if ((tag & 0x3FFF) == kImageProperties) {
                return Find(start + offset, valueSize, depth + 1);
            }
        }
        return std::nullopt;
    }

private:
    std::ifstream in;
    std::uint64_t size = 0;
};

}  // namespace

std::optional<std::int64_t> ReadCrwTime(const std::string& path) {
    Heaps heaps(path);
    const auto header = heaps.Read(0, 14);
    if (!header || header->compare(0, 2, "II") != 0 || header->compare(6, 8, "HEAPCCDR") != 0) {
        return std::nullopt;
    }
    const std::uint32_t start = Little(*header, 2, 4);  // the root heap follows the header
    if (start > heaps.Size()) {
        return std::nullopt;
    }
    const auto time = heaps.Find(start, heaps.Size() - start, 0);
    // A camera without a set clock counts from 0.
    return time && *time > 0 ? time : std::nullopt;
}

}  // namespace capture
