#include "tests/support/photos/Photos.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

namespace testing_support {

namespace {

// Baseline JPEG, one 8x8 grey block: a table of ones, one-code Huffman tables, one coded block.
std::string TinyJpeg() {
    std::string bytes = "\xFF\xD8";
    // Literals with zero bytes are given their length, or the string would end at the first zero.
    // The segment length 0x43 is 67: two length bytes, one table number and 64 entries.
    bytes += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    bytes += std::string("\xFF\xC0\x00\x0B\x08\x00\x08\x00\x08\x01\x01\x11\x00", 13);
    // Sixteen counts, one for each code length, then the symbols: a single code of one bit,
    // standing for symbol 0. With the two length bytes and the table number that makes 20, the
    // 0x14 below.
    const std::string oneCode =
        std::string("\x01", 1) + std::string(15, '\0') + std::string(1, '\0');
    bytes += std::string("\xFF\xC4\x00\x14\x00", 5) + oneCode;
    bytes += std::string("\xFF\xC4\x00\x14\x10", 5) + oneCode;
    bytes += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    // 0x3F is 00111111 in bits: one 0 codes a zero brightness difference, the next 0 ends the
    // block, and six ones pad the byte before the end marker.
    bytes += "\x3F\xFF\xD9";
    return bytes;
}

void Put16Le(std::string& bytes, std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

// Little-endian TIFF, one grey pixel of 8 bits, uncompressed.
std::string TinyTiff() {
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t value;
    };
    // Comes to 110, the length of everything before the pixel; a ninth entry would need the 8
    // changed here and in the count below.
    constexpr std::uint32_t kPixelAt = 8 + 2 + 8 * 12 + 4;  // after the header and the directory
    // TIFF wants the entries in ascending order of tag.
    const Entry entries[] = {{0x100, 3, 1}, {0x101, 3, 1},        {0x102, 3, 8}, {0x103, 3, 1},
                             {0x106, 3, 1}, {0x111, 4, kPixelAt}, {0x116, 3, 1}, {0x117, 4, 1}};
    std::string bytes("II\x2A\x00\x08\x00\x00\x00", 8);
    Put16Le(bytes, 8);
    for (const Entry& entry : entries) {
        Put16Le(bytes, entry.tag);
        Put16Le(bytes, entry.type);
        Put16Le(bytes, 1);  // one value, held in the entry itself
        // The high half of the 32-bit count, whose low half is the 1 above.
        Put16Le(bytes, 0);
        // Low half first, so a 16-bit value lands in the first two bytes of the field, where a
        // reader looks for it.
        Put16Le(bytes, entry.value & 0xFFFF);
        Put16Le(bytes, entry.value >> 16);
    }
    bytes += std::string(4, '\0');  // no further directory
    return bytes + '\x80';
}

// Each value goes into the block its key names: Exif., Xmp. or Iptc.
void WriteValues(const std::string& path, const ExifValues& values,
                 const std::string& thumbnail = {}) {
    auto image = Exiv2::ImageFactory::open(path);
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    Exiv2::IptcData iptc;
    for (const auto& [key, value] : values) {
        if (key.rfind("Xmp.", 0) == 0) {
            xmp[key] = value;
        } else if (key.rfind("Iptc.", 0) == 0) {
            iptc[key] = value;
        } else {
            exif[key] = value;
        }
    }
    image->setXmpData(xmp);
    image->setIptcData(iptc);
    if (!thumbnail.empty()) {
        Exiv2::ExifThumb(exif).setJpegThumbnail(
            reinterpret_cast<const Exiv2::byte*>(thumbnail.data()),
            static_cast<long>(thumbnail.size()));
    }
    image->setExifData(exif);
    image->writeMetadata();
}

// Highest byte first: 1000 becomes 00 00 03 E8.
void Put32(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The size counts its own four bytes and the four of type, so an empty payload gives a box of size
// 8. type must have exactly four characters.
std::string Box(const char* type, const std::string& payload) {
    std::string box;
    Put32(box, static_cast<std::uint32_t>(payload.size() + 8));
    return box + type + payload;
}

}  // namespace

std::string WritePhoto(const std::string& path, const ExifValues& values, std::int64_t modified) {
    WriteFile(path, TinyJpeg());
    WriteValues(path, values);
    // exiv2 has just rewritten the file, so the time can only be set now.
    SetModifiedTime(path, modified);
    return path;
}

std::string WritePhotoWithThumbnail(const std::string& path, const ExifValues& values,
                                    std::int64_t modified, std::size_t thumbnailSize) {
    WriteFile(path, TinyJpeg());
    // A JPEG of the size asked for: the tiny one, then bytes past its end that no reader looks at.
    std::string thumbnail = TinyJpeg();
    // max keeps the JPEG whole: it is 141 bytes long, so asking for 100 still gives 141, while
    // 5000 adds 4859 zeros.
    thumbnail.resize(std::max(thumbnail.size(), thumbnailSize), '\0');
    WriteValues(path, values, thumbnail);
    SetModifiedTime(path, modified);
    return path;
}

std::string WriteTiff(const std::string& path, const ExifValues& values, std::int64_t modified) {
    WriteFile(path, TinyTiff());
    WriteValues(path, values);
    SetModifiedTime(path, modified);
    return path;
}

// With DirectoryOutOfBlock the header itself places the first directory at 0x7FFFFFF0. Otherwise
// the header and the directory at offset 8 are sound, and the bad offset appears one step later,
// in the entry. The bytes are written directly, without exiv2.
std::string WriteBrokenExifPhoto(const std::string& path, std::int64_t modified,
                                 BrokenExif broken) {
    const std::string jpeg = TinyJpeg();
    // Little-endian TIFF: a header, then a directory of one entry, the pointer to the photo's
    // own values (0x8769), which points far beyond the block.
    const std::string tiff =
        broken == BrokenExif::DirectoryOutOfBlock
            ? std::string("II\x2A\x00\xF0\xFF\xFF\x7F\x02\x00\x03\x90", 12)
            : std::string(
                  "II\x2A\x00\x08\x00\x00\x00\x01\x00\x69\x87\x04\x00\x01\x00\x00\x00"
                  "\xF0\xFF\xFF\x7F\x00\x00\x00\x00",
                  26);
    const std::string block = std::string("Exif\0\0", 6) + tiff;
    std::string app1 = "\xFF\xE1";
    // The segment length includes its own two bytes but not the marker: the 26-byte TIFF with its
    // 6-byte prefix gives 34, stored as 00 22.
    app1 += static_cast<char>((block.size() + 2) >> 8);
    app1 += static_cast<char>((block.size() + 2) & 0xFF);
    // The segment goes right after the two-byte start marker, ahead of the tables.
    WriteFile(path, jpeg.substr(0, 2) + app1 + block + jpeg.substr(2), modified);
    return path;
}

namespace {

// A QuickTime metadata atom as phones write it: no version of its own, a handler of "mdta", the
// keys, then the items, each holding one UTF-8 data atom.
std::string StatedTimeMetadata(const std::string& stated) {
    std::string handler(8, '\0');  // version, flags, predefined
    handler += "mdta" + std::string(12, '\0') + std::string(1, '\0');
    const std::string key = "com.apple.quicktime.make";
    const std::string creation = "com.apple.quicktime.creationdate";
    std::string keys(4, '\0');
    Put32(keys, 2);
    for (const std::string& name : {key, creation}) {
        // A key's size covers the size field and the "mdta" before the name: the 24 characters of
        // the first key give 32.
        Put32(keys, static_cast<std::uint32_t>(name.size() + 8));
        keys += "mdta" + name;
    }
    // index is the key's position in the keys atom, counted from 1, so the items below must follow
    // the order of the loop above.
    const auto item = [](std::uint32_t index, const std::string& text) {
        std::string data;
        Put32(data, 1);  // UTF-8
        Put32(data, 0);  // locale
        std::string item;
        const std::string atom = Box("data", data + text);
        // Built by hand because the index stands where a box has its type. Box appends the type as
        // a C string, and a small index begins with a zero byte.
        Put32(item, static_cast<std::uint32_t>(atom.size() + 8));
        Put32(item, index);
        return item + atom;
    };
    return Box("meta", Box("hdlr", handler) + Box("keys", keys) +
                           Box("ilst", item(1, "Apple") + item(2, stated)));
}

}  // namespace

namespace {

// A movie header (version 0) made at created, seconds since 1970 UTC.
std::string MovieHeader(std::int64_t created) {
    constexpr std::int64_t k1904 = 2082844800;  // 1904-01-01 to 1970-01-01, in seconds
    std::string header(4, '\0');                // version 0, no flags
    Put32(header, static_cast<std::uint32_t>(created + k1904));
    Put32(header, static_cast<std::uint32_t>(created + k1904));
    Put32(header, 1000);  // time scale
    Put32(header, 0);     // duration
    Put32(header, 0x00010000);
    header += std::string("\x01\x00", 2) + std::string(10, '\0');
    const std::uint32_t matrix[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
    for (std::uint32_t value : matrix) {
        Put32(header, value);
    }
    header += std::string(24, '\0');
    Put32(header, 2);  // next track
    return Box("mvhd", header);
}

}  // namespace

std::string WriteVideo(const std::string& path, std::int64_t created, std::int64_t modified,
                       const std::string& stated) {
    const std::string header = MovieHeader(created);
    if (stated.empty()) {
        const std::string ftyp = Box("ftyp", std::string("isom\0\0\x02\0isommp41", 16));
        WriteFile(path, ftyp + Box("moov", header), modified);
        return path;
    }
    // A phone's MOV: its media first, its movie box at the end.
    const std::string ftyp = Box("ftyp", std::string("qt  \0\0\0\0qt  ", 12));
    const std::string movie = header + StatedTimeMetadata(stated);
    WriteFile(path,
              ftyp + Box("wide", "") + Box("mdat", std::string(64, '\x55')) + Box("moov", movie),
              modified);
    return path;
}

namespace {

void Put16(std::string& bytes, std::uint32_t value) {
    bytes += static_cast<char>((value >> 8) & 0xFF);
    bytes += static_cast<char>(value & 0xFF);
}

// A box whose payload starts with a version byte and three bytes of flags, all zero here.
std::string FullBox(const char* type, const std::string& payload, int version = 0) {
    return Box(type, std::string(1, static_cast<char>(version)) + std::string(3, '\0') + payload);
}

// The TIFF block exiv2 makes of values.
std::string TiffOf(const ExifValues& values) {
    Exiv2::ExifData exif;
    for (const auto& [key, value] : values) {
        exif[key] = value;
    }
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::bigEndian, exif);
    return std::string(blob.begin(), blob.end());
}

// An extent starts at base plus its offset, counted from the start of the file or of the item data
// box, as method says. Several extents are joined in their order to give the item's bytes.
struct HeifItem {
    std::uint32_t id;
    const char* type;
    int method;  // 0: in the file, 1: in the item data box
    std::uint64_t base;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> extents;  // offset, length
};

std::string ItemInfo(const std::vector<HeifItem>& items) {
    std::string info;
    Put16(info, static_cast<std::uint32_t>(items.size()));
    for (const HeifItem& item : items) {
        std::string entry;
        Put16(entry, item.id);
        // No protection; after the type, a single zero byte is the empty name.
        Put16(entry, 0);
        entry += std::string(item.type, 4) + std::string(1, '\0');
        info += FullBox("infe", entry, 2);
    }
    return FullBox("iinf", info);
}

// An item location box of version 0 (no construction method, no base offset) or 1 (both).
std::string ItemLocation(const std::vector<HeifItem>& items, int version) {
    std::string location;
    location += static_cast<char>(0x44);                        // offsets and lengths of 4 bytes
    location += static_cast<char>(version == 0 ? 0x00 : 0x40);  // base offsets of 4 bytes
    Put16(location, static_cast<std::uint32_t>(items.size()));
    for (const HeifItem& item : items) {
        Put16(location, item.id);
        if (version == 1) {
            Put16(location, static_cast<std::uint32_t>(item.method));
        }
        // Data reference 0: the bytes are in this same file.
        Put16(location, 0);
        // Version 0 writes neither method nor base, so its items must have 0 for both and put the
        // whole position in the extent offsets.
        if (version == 1) {
            Put32(location, static_cast<std::uint32_t>(item.base));
        }
        Put16(location, static_cast<std::uint32_t>(item.extents.size()));
        for (const auto& [offset, length] : item.extents) {
            Put32(location, static_cast<std::uint32_t>(offset));
            Put32(location, static_cast<std::uint32_t>(length));
        }
    }
    return FullBox("iloc", location, version);
}

}  // namespace

std::string WriteHeif(const std::string& path, const ExifValues& values, std::int64_t modified,
                      HeifLayout layout) {
    const std::string tiff = TiffOf(values);
    const bool marked = layout == HeifLayout::Libheif || layout == HeifLayout::Apple;
    std::string exif;
    // The item opens with the distance from the end of this number to the TIFF header: 6 when the
    // "Exif" mark stands between, else 0.
    Put32(exif, marked ? 6 : 0);
    exif += (marked ? std::string("Exif\0\0", 6) : std::string()) + tiff;
    const std::string image(16, '\x42');  // coded image data, never read
    const std::string grid(8, '\0');
    const std::string ftyp = Box("ftyp", std::string("heic\0\0\0\0mif1heic", 16));
    const int version = layout == HeifLayout::Libheif ? 0 : 1;
    const std::uint64_t half = exif.size() / 2;

    // The boxes for the media data's start at, and the media data (with what follows it).
    const auto make = [&](std::uint64_t at) {
        // at is the file position of the first byte inside the first mdat box. Each case must list
        // its items in agreement with the order in which it joins media and itemData.
        std::vector<HeifItem> items;
        std::string media;
        std::string itemData;
        switch (layout) {
            case HeifLayout::Libheif:
                items = {{1, "hvc1", 0, 0, {{at, image.size()}}},
                         {2, "Exif", 0, 0, {{at + image.size(), exif.size()}}}};
                media = image + exif;
                break;
            case HeifLayout::ExifTool:  // appended after the media data, in a box of its own
                // The Exif data follows the image in a second mdat box, so its position skips that
                // box's 8-byte header too.
                items = {{1, "hvc1", 0, at, {{0, image.size()}}},
                         {2, "Exif", 0, 0, {{at + image.size() + 8, exif.size()}}}};
                media = image;
                break;
            case HeifLayout::Apple:
                // The main image is a grid kept in the item data box, and the Exif data comes
                // before the coded image.
                items = {{1, "grid", 1, 0, {{0, grid.size()}}},
                         {2, "Exif", 0, 0, {{at, exif.size()}}},
                         {3, "hvc1", 0, 0, {{at + exif.size(), image.size()}}}};
                media = exif + image;
                itemData = grid;
                break;
            case HeifLayout::ItemData:
                // The Exif item is found through its base alone: 8 bytes into the item data box,
                // after the grid, with an extent offset of 0.
                items = {{1, "hvc1", 0, at, {{0, image.size()}}},
                         {2, "Exif", 1, grid.size(), {{0, exif.size()}}}};
                media = image;
                itemData = grid + exif;
                break;
            case HeifLayout::TwoExtents:
                // The image splits the Exif data. With 101 bytes of it, half is 50 and the extents
                // are 50 bytes at 0 and 51 at 66, past the 16 image bytes.
                items = {
                    {1, "hvc1", 0, at + half, {{0, image.size()}}},
                    {2, "Exif", 0, at, {{0, half}, {half + image.size(), exif.size() - half}}}};
                media = exif.substr(0, half) + image + exif.substr(half);
                break;
        }
        std::string meta = FullBox("hdlr", std::string(4, '\0') + "pict" + std::string(13, '\0'));
        std::string primary;
        // The primary item is number 1, which is the image or the grid in each layout.
        Put16(primary, 1);
        meta += FullBox("pitm", primary) + ItemInfo(items) + ItemLocation(items, version);
        if (!itemData.empty()) {
            meta += Box("idat", itemData);
        }
        std::string tail = Box("mdat", media);
        if (layout == HeifLayout::ExifTool) {
            tail += Box("mdat", exif);
        }
        return std::make_pair(FullBox("meta", meta), tail);
    };
    // The offsets in meta depend on where the media starts, which depends on meta's size. Offsets
    // have a fixed width, so a trial run with 0 gives the right size: a meta of 300 bytes puts the
    // media at 24 + 300 + 8 = 332. The 8 is the mdat header.
    const std::uint64_t at = ftyp.size() + make(0).first.size() + 8;
    const auto [meta, media] = make(at);
    // Nothing may come between these parts, or the stored positions would no longer match.
    WriteFile(path, ftyp + meta + media, modified);
    return path;
}

}  // namespace testing_support

namespace testing_support {

std::string WriteBrokenCr3(const std::string& path, std::int64_t created, std::int64_t modified) {
    const std::string ftyp = Box("ftyp", std::string("crx \0\0\0\x01crx isom", 16));
    // Canon's metadata box, holding an IFD0 that claims more entries than it has.
    const std::string canon =
        Box("uuid",
            std::string("\x85\xc0\xb6\x87\x82\x0f\x11\xe0\x81\x11\xf4\xce\x46\x2b\x6a\x48", 16) +
                Box("CMT1", std::string("II*\0\x08\0\0\0\xff\xff", 10)));
    std::string media;
    Put32(media, 0x7FFFFFFF);  // a media data box far larger than the file
    WriteFile(path, ftyp + Box("moov", MovieHeader(created) + canon) + media + "mdat", modified);
    return path;
}

std::string WriteCrw(const std::string& path, std::uint32_t stamp, std::int64_t modified) {
    const auto le32 = [](std::string& bytes, std::uint32_t value) {
        Put16Le(bytes, value & 0xFFFF);
        Put16Le(bytes, value >> 16);
    };
    // A heap: its values, then its directory of one entry (tag, size, offset), then where the
    // directory begins.
    const auto heap = [&](std::uint32_t tag, const std::string& value) {
        std::string bytes = value;
        Put16Le(bytes, 1);
        Put16Le(bytes, tag);
        le32(bytes, static_cast<std::uint32_t>(value.size()));
        le32(bytes, 0);
        le32(bytes, static_cast<std::uint32_t>(value.size()));
        return bytes;
    };
    std::string time;
    le32(time, stamp);  // the camera's clock, counted from 1970 as if it were UTC
    le32(time, 0);      // its zone code and zone information
    le32(time, 0);
    std::string file = "II";
    le32(file, 26);  // the header's length
    file += "HEAPCCDR";
    le32(file, 0x00010002);
    file += std::string(8, '\0');
    WriteFile(path, file + heap(0x300a, heap(0x180e, time)), modified);
    return path;
}

}  // namespace testing_support
