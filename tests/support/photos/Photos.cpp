#include "tests/support/photos/Photos.h"

#include <exiv2/exiv2.hpp>

#include "tests/support/TempFolder.h"

namespace testing_support {

namespace {

// Baseline JPEG, one 8x8 grey block: a table of ones, one-code Huffman tables, one coded block.
std::string TinyJpeg() {
    std::string bytes = "\xFF\xD8";
    bytes += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    bytes += std::string("\xFF\xC0\x00\x0B\x08\x00\x08\x00\x08\x01\x01\x11\x00", 13);
    const std::string oneCode =
        std::string("\x01", 1) + std::string(15, '\0') + std::string(1, '\0');
    bytes += std::string("\xFF\xC4\x00\x14\x00", 5) + oneCode;
    bytes += std::string("\xFF\xC4\x00\x14\x10", 5) + oneCode;
    bytes += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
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
    constexpr std::uint32_t kPixelAt = 8 + 2 + 8 * 12 + 4;  // after the header and the directory
    const Entry entries[] = {{0x100, 3, 1}, {0x101, 3, 1},        {0x102, 3, 8}, {0x103, 3, 1},
                             {0x106, 3, 1}, {0x111, 4, kPixelAt}, {0x116, 3, 1}, {0x117, 4, 1}};
    std::string bytes("II\x2A\x00\x08\x00\x00\x00", 8);
    Put16Le(bytes, 8);
    for (const Entry& entry : entries) {
        Put16Le(bytes, entry.tag);
        Put16Le(bytes, entry.type);
        Put16Le(bytes, 1);  // one value, held in the entry itself
        Put16Le(bytes, 0);
        Put16Le(bytes, entry.value & 0xFFFF);
        Put16Le(bytes, entry.value >> 16);
    }
    bytes += std::string(4, '\0');  // no further directory
    return bytes + '\x80';
}

void WriteValues(const std::string& path, const ExifValues& values) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
    Exiv2::ExifData exif;
    for (const auto& [key, value] : values) {
        exif[key] = value;
    }
    image->setExifData(exif);
    image->writeMetadata();
}

void Put32(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}

std::string Box(const char* type, const std::string& payload) {
    std::string box;
    Put32(box, static_cast<std::uint32_t>(payload.size() + 8));
    return box + type + payload;
}

}  // namespace

std::string WritePhoto(const std::string& path, const ExifValues& values, std::int64_t modified) {
    WriteFile(path, TinyJpeg());
    WriteValues(path, values);
    SetModifiedTime(path, modified);
    return path;
}

std::string WriteTiff(const std::string& path, const ExifValues& values, std::int64_t modified) {
    WriteFile(path, TinyTiff());
    WriteValues(path, values);
    SetModifiedTime(path, modified);
    return path;
}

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
    app1 += static_cast<char>((block.size() + 2) >> 8);
    app1 += static_cast<char>((block.size() + 2) & 0xFF);
    WriteFile(path, jpeg.substr(0, 2) + app1 + block + jpeg.substr(2), modified);
    return path;
}

std::string WriteVideo(const std::string& path, std::int64_t created, std::int64_t modified) {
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
    const std::string ftyp = Box("ftyp", std::string("isom\0\0\x02\0isommp41", 16));
    WriteFile(path, ftyp + Box("moov", Box("mvhd", header)), modified);
    return path;
}

}  // namespace testing_support
