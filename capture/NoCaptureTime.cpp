#include "capture/CaptureTime.h"

// The build without exiv2: no file has a capture time.
namespace capture {

bool CaptureTimeAvailable() {
    return false;
}

std::optional<std::int64_t> ReadCaptureTime(const std::string&) {
    return std::nullopt;
}

}  // namespace capture
