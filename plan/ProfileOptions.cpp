/*
 * Maps PlanOptions to and from integers in one profile section. Reader and writer repeat the same
 * keys, so a key or the meaning of its value has to change in both functions together.
 */
#include "plan/ProfileOptions.h"

#include "plan/FileTime.h"
#include "sys/Profile.h"

namespace {

constexpr const char* kSection = "CONFIG";

}  // namespace

PlanOptions ReadPlanOptions(const sys::Profile& profile) {
    const auto read = [&](const char* key, int fallback) {
        return profile.GetProfileInt(kSection, key, fallback);
    };
    PlanOptions options;
    options.keepName = read("WITHNAME", 0) != 0;
    options.depth = SearchDepth(read("RECURSIVEDIR", 1) != 0);
    options.showFullPath = read("SHOWFULLPATH", 1) != 0;
    // Only a stored 1 selects Capture: a 2, or a 1 where CaptureTimeAvailable() is false, gives
    // Modified.
    options.timeSource = read("TIMESOURCE", 0) == 1 && CaptureTimeAvailable()
                             ? TimeSource::Capture
                             : TimeSource::Modified;
    options.pairs = read("PAIRS", 1) != 0;
    options.videoTime = read("VIDEOTIME", 0) == 1 ? VideoTime::Local : VideoTime::Utc;
    return options;
}

bool WritePlanOptions(sys::Profile& profile, const PlanOptions& options) {
    bool kept = true;
    const auto write = [&](const char* key, bool on) {
        // The write stands before && so that one failed key does not keep the later ones from
        // being written.
        kept = profile.WriteProfileInt(kSection, key, on ? 1 : 0) && kept;
    };
    write("WITHNAME", options.keepName);
    // Any depth other than kFolderOnly is stored as 1.
    write("RECURSIVEDIR", options.depth != kFolderOnly);
    write("SHOWFULLPATH", options.showFullPath);
    // A build that reads no capture times leaves the choice to the builds that do.
    if (CaptureTimeAvailable()) {
        write("TIMESOURCE", options.timeSource == TimeSource::Capture);
    }
    write("PAIRS", options.pairs);
    write("VIDEOTIME", options.videoTime == VideoTime::Local);
    return kept;
}
