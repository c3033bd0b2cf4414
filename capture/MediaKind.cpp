#include "capture/MediaKind.h"

#include <fstream>
#include <string_view>

#include "capture/JpegXmp.h"

namespace capture {

namespace {

// Two transport stream packets, and the segments before a camera JPEG's image data, in one read.
constexpr std::size_t kSniffed = 1 << 17;
constexpr std::size_t kPackets = 200;

bool At(std::string_view bytes, std::size_t offset, std::string_view mark) {
    return bytes.size() >= offset + mark.size() && bytes.substr(offset, mark.size()) == mark;
}

// The first box types of ISO media files as cameras and editors write them (and every type by
// which exiv2 takes a file for QuickTime, so that it is never asked to read one).
bool IsIsoMedia(std::string_view bytes) {
    for (const std::string_view type :
         {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot", "uuid", "junk", "PICT", "pict"}) {
        if (At(bytes, 4, type)) {
            return true;
        }
    }
    return false;
}

// A file type box naming a still-image brand among its brands: HEIF, AVIF, Canon's CR3.
bool IsPhotoBrand(std::string_view bytes) {
    if (!At(bytes, 4, "ftyp")) {
        return false;
    }
    const std::size_t size =
        static_cast<unsigned char>(bytes[0]) << 24 | static_cast<unsigned char>(bytes[1]) << 16 |
        static_cast<unsigned char>(bytes[2]) << 8 | static_cast<unsigned char>(bytes[3]);
    const std::size_t end = std::min(size, bytes.size());
    for (std::size_t at = 8; at + 4 <= end; at += 4) {
        if (at == 12) {
            continue;  // the minor version
        }
        for (const std::string_view brand :
             {"heic", "heix", "heim", "heis", "mif1", "msf1", "avif", "avis", "crx "}) {
            if (bytes.substr(at, 4) == brand) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

MediaKind SniffMediaKind(const std::string& path) {
    std::ifstream in;
    in.rdbuf()->pubsetbuf(nullptr, 0);  // one read of the file, no copy through a buffer
    in.open(path, std::ios::binary);
    std::string buffer(kSniffed, '\0');
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (IsIsoMedia(bytes)) {
        return IsPhotoBrand(bytes) ? MediaKind::IsoPhoto : MediaKind::IsoMovie;
    }
    if (At(bytes, 0, "II") && At(bytes, 6, "HEAPCCDR")) {
        return MediaKind::CanonCrw;
    }
    if (At(bytes, 0, "RIFF") && At(bytes, 8, "AVI ")) {
        return MediaKind::RiffAvi;
    }
    if (At(bytes, 0, "\x1A\x45\xDF\xA3")) {
        return MediaKind::Matroska;
    }
    if (At(bytes, 0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11")) {
        return MediaKind::Asf;
    }
    if (At(bytes, 0, "\xFF\xD8") && !MayHoldXmp(bytes)) {
        return MediaKind::PlainJpeg;
    }
    if (At(bytes, 0, "GIF87a") || At(bytes, 0, "GIF89a")) {
        return MediaKind::Gif;
    }
    // A transport stream's packets begin with 0x47 every 188 bytes, or every 192 behind a
    // 4-byte time code (BDAV: AVCHD's MTS, M2TS).
    if (bytes.size() >= kPackets &&
        ((bytes[0] == 0x47 && bytes[188] == 0x47) || (bytes[4] == 0x47 && bytes[196] == 0x47))) {
        return MediaKind::MpegStream;
    }
    return MediaKind::Other;
}

}  // namespace capture
