#include "capture/JpegXmp.h"

#include <array>
#include <fstream>

namespace capture {

namespace {

constexpr int kSegmentLimit = 256;  // segments looked at before the image data
constexpr unsigned char kApp1 = 0xE1;
constexpr unsigned char kStartOfScan = 0xDA;
const std::string kXmpMark = "http://ns.adobe.com/xap/1.0/";

}  // namespace

bool MayHoldXmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 2> start{};
    if (!in.read(start.data(), 2) || start[0] != '\xFF' || start[1] != '\xD8') {
        return true;  // no JPEG
    }
    for (int i = 0; i < kSegmentLimit; ++i) {
        std::array<char, 4> header{};
        if (!in.read(header.data(), header.size()) || header[0] != '\xFF') {
            return true;  // cut or broken: exiv2 decides
        }
        const auto marker = static_cast<unsigned char>(header[1]);
        if (marker == kStartOfScan || marker == 0xD9) {
            return false;
        }
        const std::size_t length =
            static_cast<unsigned char>(header[2]) << 8 | static_cast<unsigned char>(header[3]);
        if (length < 2) {
            return true;
        }
        std::size_t skip = length - 2;
        if (marker == kApp1) {
            std::string mark(std::min(skip, kXmpMark.size()), '\0');
            if (!in.read(mark.data(), static_cast<std::streamsize>(mark.size()))) {
                return true;
            }
            if (mark == kXmpMark) {
                return true;
            }
            skip -= mark.size();
        }
        if (!in.seekg(static_cast<std::streamoff>(skip), std::ios::cur)) {
            return true;
        }
    }
    return true;
}

}  // namespace capture
