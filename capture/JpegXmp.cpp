/*
 * Steps over a JPEG's segments by their lengths and answers false only when it reaches the scan or
 * the end of the image without having met an XMP segment. Whatever it cannot follow to that point
 * counts as a possible packet.
 */
#include "capture/JpegXmp.h"

namespace capture {

namespace {

constexpr unsigned char kApp1 = 0xE1;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr std::string_view kXmpMark = "http://ns.adobe.com/xap/1.0/";

}  // namespace

bool MayHoldXmp(std::string_view start) {
    if (start.substr(0, 2) != "\xFF\xD8") {
        return true;  // no JPEG
    }
    for (std::size_t at = 2; at + 4 <= start.size();) {
        if (start[at] != '\xFF') {
            return true;  // broken: exiv2 decides
        }
        const auto marker = static_cast<unsigned char>(start[at + 1]);
        if (marker == kStartOfScan || marker == kEndOfImage) {
            return false;
        }
        const std::size_t length = static_cast<unsigned char>(start[at + 2]) << 8 |
                                   static_cast<unsigned char>(start[at + 3]);
        if (length < 2) {
            return true;
        }
        if (marker == kApp1 && start.substr(at + 4, kXmpMark.size()) == kXmpMark) {
            return true;
        }
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        at += 2 + length;
    }
    return true;  // the segments go on past what was read
}

}  // namespace capture
