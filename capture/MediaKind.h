#pragma once

#include <string>

namespace capture {

// What a file is by its first bytes, as far as where its times lie goes.
enum class MediaKind {
    IsoMovie,    // MP4, QuickTime MOV, 3GP: its movie box
    IsoPhoto,    // HEIF, AVIF, Canon CR3: an ISO media file of a photo brand
    CanonCrw,    // Canon's CIFF raw
    RiffAvi,     // AVI
    Matroska,    // MKV, WebM
    Asf,         // WMV, WMA, ASF
    MpegStream,  // AVCHD MTS and M2TS, MPEG transport streams
    Gif,         // GIF, whose XMP exiv2 does not read
    PlainJpeg,   // a JPEG whose segments hold no XMP (most cameras'): exiv2 reads it
    Other,       // the rest: what exiv2 reads (JPEG, TIFF and its raws, PNG, WebP, XMP ...)
};

// The kind of the file at path; Other when it cannot be read. No failure.
[[nodiscard]] MediaKind SniffMediaKind(const std::string& path);

}  // namespace capture
