#include "capture/CaptureTime.h"

// The build without exiv2: no file has a capture time.
namespace capture {

bool CaptureTimeAvailable() {
    return false;
}

void PrepareCaptureReading() {}

std::optional<TakenTime> ReadCaptureTime(const std::string&, VideoClock) {
    return std::nullopt;
}

}  // namespace capture
