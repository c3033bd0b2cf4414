#include "capture/GifXmp.h"

#include <fstream>

namespace capture {

namespace {

// The application extension's introducer, label, block size and identifier with its code.
const std::string kExtension("\x21\xff\x0bXMP DataXMP", 14);
const std::string kPacketEnd = "<?xpacket end";

}  // namespace

std::optional<std::string> ReadGifXmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kGifScanLimit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.compare(0, 6, "GIF87a") != 0 && bytes.compare(0, 6, "GIF89a") != 0) {
        return std::nullopt;
    }
    const std::size_t start = bytes.find(kExtension);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    // The packet is written whole, not in sub-blocks, and ends with its trailer's processing
    // instruction; the "magic trailer" of 258 bytes after it is no part of it.
    const std::size_t packet = start + kExtension.size();
    const std::size_t end = bytes.find(kPacketEnd, packet);
    const std::size_t close = end == std::string::npos ? end : bytes.find("?>", end);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    return bytes.substr(packet, close + 2 - packet);
}

}  // namespace capture
