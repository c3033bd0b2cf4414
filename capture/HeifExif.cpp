#include "capture/HeifExif.h"

#include <cstdint>
#include <vector>

#include "capture/IsoBoxes.h"

namespace capture {

namespace {

constexpr std::uint64_t kBoxLimit = 1 << 20;   // item boxes of thousands of tiles stay below this
constexpr std::uint64_t kExifLimit = 1 << 22;  // an Exif item with its thumbnail

// Reads big-endian fields one after another; a field past the end reads 0 and marks it broken.
class FieldReader {
public:
    FieldReader(const std::string& bytes, std::size_t at) : bytes(bytes), at(at) {}

    std::uint64_t Take(std::size_t length) {
        if (at > bytes.size() || length > bytes.size() - at) {
            broken = true;
            return 0;
        }
        const std::uint64_t value = ReadBigEndian(bytes, at, length);
        at += length;
        return value;
    }
    void Skip(std::size_t length) { at += length; }
    std::size_t At() const { return at; }
    bool Broken() const { return broken || at > bytes.size(); }

private:
    const std::string& bytes;
    std::size_t at;
    bool broken = false;
};

// The ID of the item of type Exif in an item information box; nothing when there is none.
std::optional<std::uint32_t> ExifItemId(const std::string& info) {
    FieldReader fields(info, 0);
    const std::uint64_t version = fields.Take(1);
    fields.Skip(3);
    const std::uint64_t count = fields.Take(version == 0 ? 2 : 4);
    std::size_t at = fields.At();
    for (std::uint64_t i = 0; i < count && !fields.Broken(); ++i) {
        FieldReader entry(info, at);
        const std::uint64_t size = entry.Take(4);
        if (entry.Broken() || size < 8 || size > info.size() - at ||
            info.compare(at + 4, 4, "infe") != 0) {
            return std::nullopt;
        }
        entry.Skip(4);
        const std::uint64_t entryVersion = entry.Take(1);
        entry.Skip(3);
        if (entryVersion >= 2) {
            const auto id = static_cast<std::uint32_t>(entry.Take(entryVersion == 2 ? 2 : 4));
            entry.Skip(2);  // protection index
            if (!entry.Broken() && info.compare(entry.At(), 4, "Exif") == 0) {
                return id;
            }
        }
        at += static_cast<std::size_t>(size);
    }
    return std::nullopt;
}

struct Extent {
    bool inItemData = false;  // placed in the item data box, not in the file
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// The extents of item id in an item location box; empty when it is not there, or is made of
// other items (construction method 2), which an Exif item never is.
std::vector<Extent> ExtentsOf(const std::string& location, std::uint32_t id) {
    FieldReader fields(location, 0);
    const std::uint64_t version = fields.Take(1);
    fields.Skip(3);
    const std::uint64_t sizes = fields.Take(1);
    const std::uint64_t moreSizes = fields.Take(1);
    const std::size_t offsetSize = sizes >> 4;
    const std::size_t lengthSize = sizes & 0xF;
    const std::size_t baseSize = moreSizes >> 4;
    const std::size_t indexSize = version >= 1 ? (moreSizes & 0xF) : 0;
    const std::uint64_t count = fields.Take(version < 2 ? 2 : 4);
    for (std::uint64_t i = 0; i < count && !fields.Broken(); ++i) {
        const std::uint64_t itemId = fields.Take(version < 2 ? 2 : 4);
        const std::uint64_t method = version >= 1 ? fields.Take(2) & 0xF : 0;
        fields.Skip(2);  // data reference: this file
        const std::uint64_t base = fields.Take(baseSize);
        const std::uint64_t extentCount = fields.Take(2);
        std::vector<Extent> extents;
        for (std::uint64_t e = 0; e < extentCount && !fields.Broken(); ++e) {
            fields.Skip(indexSize);
            const std::uint64_t offset = fields.Take(offsetSize);
            const std::uint64_t length = fields.Take(lengthSize);
            extents.push_back({method == 1, base + offset, length});
        }
        if (itemId == id && !fields.Broken()) {
            return method <= 1 ? extents : std::vector<Extent>{};
        }
    }
    return {};
}

std::optional<std::string> ReadExtents(BoxFile& file, const std::vector<Extent>& extents,
                                       const std::optional<BoxSpan>& itemData) {
    std::string bytes;
    for (const Extent& extent : extents) {
        if (extent.length == 0 || extent.length > kExifLimit - bytes.size() ||
            (extent.inItemData && !itemData)) {
            return std::nullopt;  // a length of 0 (the rest of the file) is no Exif item's
        }
        const std::uint64_t start =
            extent.inItemData ? itemData->start + extent.offset : extent.offset;
        const std::uint64_t dataSize = extent.inItemData ? itemData->end - itemData->start : 0;
        if (extent.inItemData &&
            (extent.offset > dataSize || extent.length > dataSize - extent.offset)) {
            return std::nullopt;
        }
        const auto part = file.Read({start, start + extent.length}, kExifLimit);
        if (!part) {
            return std::nullopt;
        }
        bytes += *part;
    }
    return bytes;
}

// The item's TIFF block: it begins with the offset of the TIFF header from the end of that
// field, which some writers let point at an "Exif\0\0" mark before it.
std::optional<std::string> TiffOf(const std::string& item) {
    const std::uint64_t offset = ReadBigEndian(item, 0, 4);
    if (item.size() < 4 || offset > item.size() - 4) {
        return std::nullopt;
    }
    std::string tiff = item.substr(4 + static_cast<std::size_t>(offset));
    if (tiff.compare(0, 6, std::string("Exif\0\0", 6)) == 0) {
        tiff.erase(0, 6);
    }
    return tiff.size() >= 8 ? std::optional(tiff) : std::nullopt;
}

}  // namespace

std::optional<std::string> ReadHeifExif(const std::string& path) {
    BoxFile file(path);
    const auto whole = file.Whole();
    const auto meta = whole ? file.Find(*whole, "meta") : std::nullopt;
    if (!meta || meta->end - meta->start < 4) {
        return std::nullopt;
    }
    const BoxSpan items{meta->start + 4, meta->end};  // after the version and flags
    const auto infoAt = file.Find(items, "iinf");
    const auto locationAt = file.Find(items, "iloc");
    if (!infoAt || !locationAt) {
        return std::nullopt;
    }
    const auto info = file.Read(*infoAt, kBoxLimit);
    const auto location = file.Read(*locationAt, kBoxLimit);
    const auto id = info ? ExifItemId(*info) : std::nullopt;
    if (!id || !location) {
        return std::nullopt;
    }
    const std::vector<Extent> extents = ExtentsOf(*location, *id);
    if (extents.empty()) {
        return std::nullopt;
    }
    const auto item = ReadExtents(file, extents, file.Find(items, "idat"));
    return item ? TiffOf(*item) : std::nullopt;
}

}  // namespace capture
