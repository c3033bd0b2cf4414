#include "plan/FileTime.h"

#include "capture/CaptureTime.h"

FileTime TimeOfFile(const std::string& path, std::int64_t modified, TimeSource source) {
    if (source == TimeSource::Modified) {
        return FileTime(modified);
    }
    if (const auto taken = capture::ReadCaptureTime(path)) {
        return FileTime(*taken);
    }
    return FileTime(modified, true);
}

bool CaptureTimeAvailable() {
    return capture::CaptureTimeAvailable();
}
