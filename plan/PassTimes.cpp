#include "plan/PassTimes.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "capture/TakeoutJson.h"
#include "plan/HelperThread.h"
#include "plan/PathName.h"

namespace {

// The file name of an item: a source given as a file has its whole path as its name.
std::string_view FileNameOf(const ScanItem& item) {
    const std::string_view name(item.name);
    return item.folder == 0 ? name.substr(SplitPath(name).directory.size()) : name;
}

bool MayBeJson(std::string_view name) {
    return name.size() > 5 && name.substr(name.size() - 5) == ".json";
}

// The Takeout time of each item that has one, read from the JSON files beside the photos of the
// pass; empty when the pass holds no JSON named after one of its files.
std::vector<std::optional<std::int64_t>> TakeoutTimes(PassState& pass) {
    std::vector<ScanItem>& items = pass.items;
    // The JSON files by the full path of the photo they would belong to, beside them.
    std::unordered_map<std::string, std::size_t> jsonByPhoto;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view name = FileNameOf(items[i]);
        if (!MayBeJson(name)) {
            continue;
        }
        if (const auto photo = capture::TakeoutPhotoName(name)) {
            std::string path = pass.PathOf(items[i]);
            path.resize(path.size() - (name.size() - photo->size()));
            jsonByPhoto.emplace(std::move(path), i);
        }
    }
    if (jsonByPhoto.empty()) {
        return {};
    }
    std::vector<std::optional<std::int64_t>> times(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto json = jsonByPhoto.find(pass.PathOf(items[i]));
        if (json == jsonByPhoto.end() || json->second == i) {
            continue;
        }
        times[i] = capture::ReadTakeoutTakenTime(pass.PathOf(items[json->second]));
        if (times[i]) {
            pass.takeoutSidecars.emplace_back(items[json->second].status, items[i].status);
        }
    }
    return times;
}

std::optional<std::int64_t> TimeAt(const std::vector<std::optional<std::int64_t>>& times,
                                   std::size_t i) {
    return times.empty() ? std::nullopt : times[i];
}

// A modification-time pass: the files' names and Takeout's JSON alone say more.
void ReadWithoutCapture(PassState& pass, const PlanOptions& options,
                        const std::vector<std::optional<std::int64_t>>& takeout) {
    std::vector<ScanItem>& items = pass.items;
    const ClockShifts* shifts = options.shifts.Any() ? &options.shifts : nullptr;
    bool wallClock = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ScanItem& item = items[i];
        item.time = TimeWithoutCapture(FileNameOf(item), item.status->modified,
                                       TimeSource::Modified, TimeAt(takeout, i));
        ShiftTime(item.time, shifts);
        wallClock = wallClock || item.time.wallClock;
    }
    if (!wallClock) {
        return;
    }
    for (ScanItem& item : items) {
        item.time = AsWallClock(item.time);
    }
}

void ReadWithCapture(PassState& pass, const PlanOptions& options,
                     const std::vector<std::optional<std::int64_t>>& takeout,
                     CameraModels* models) {
    PrepareCaptureTimes();  // before any reading thread: exiv2's set-up is not safe to race
    std::vector<ScanItem>& items = pass.items;
    const TimeReading reading{options.timeSource, options.videoTime, &options.shifts, models};
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < items.size(); i = next++) {
            ScanItem& item = items[i];
            item.time =
                TimeOfFile(pass.PathOf(item), item.status->modified, reading, TimeAt(takeout, i));
        }
    };
    constexpr std::size_t kItemsPerThread = 64;  // fewer are read faster than a thread starts
    const std::size_t wanted = std::min<std::size_t>(
        std::max(1U, std::thread::hardware_concurrency()) * 2, items.size() / kItemsPerThread);
    RunOnThreads(wanted, work);
}

// A photo of the pass that states its zone.
struct ZonedPhoto {
    std::int64_t instant;
    std::int16_t zone;
    std::string_view model;  // the photo's FileTime::model, empty when it names none
};

// The zone of the photo of zoned (sorted by instant) taken nearest to instant, within an hour of
// it. Where the video names its model and a photo there names one too, only the photos of the
// video's model count: another camera's clock may be set to another zone.
std::optional<std::int16_t> NearestZone(const std::vector<ZonedPhoto>& zoned, std::int64_t instant,
                                        std::string_view model) {
    constexpr std::int64_t kNear = 3600;
    const ZonedPhoto* nearest = nullptr;
    const ZonedPhoto* nearestOfModel = nullptr;
    bool modelsNamed = false;
    const auto nearer = [instant](const ZonedPhoto* photo, const ZonedPhoto& other) {
        return photo == nullptr ||
               std::abs(other.instant - instant) < std::abs(photo->instant - instant);
    };
    auto photo =
        std::lower_bound(zoned.begin(), zoned.end(), instant - kNear,
                         [](const ZonedPhoto& p, std::int64_t from) { return p.instant < from; });
    for (; photo != zoned.end() && photo->instant <= instant + kNear; ++photo) {
        modelsNamed = modelsNamed || !photo->model.empty();
        if (nearer(nearest, *photo)) {
            nearest = &*photo;
        }
        if (photo->model == model && nearer(nearestOfModel, *photo)) {
            nearestOfModel = &*photo;
        }
    }
    const ZonedPhoto* chosen = !model.empty() && modelsNamed ? nearestOfModel : nearest;
    return chosen == nullptr ? std::nullopt : std::optional(chosen->zone);
}

// Videos whose movie header gave a UTC time are named in the zone of the photos of the pass taken
// within an hour of them, the nearest one's (NearestZone), where those photos state their zone:
// abroad, the videos read like the photos beside them. Others keep the local zone.
void ZoneVideos(std::vector<ScanItem>& items) {
    std::vector<ZonedPhoto> zoned;
    for (const ScanItem& item : items) {
        if (item.time.instant && item.time.zone) {
            zoned.push_back({*item.time.instant, *item.time.zone, item.time.model});
        }
    }
    if (zoned.empty()) {
        return;
    }
    std::sort(zoned.begin(), zoned.end(),
              [](const ZonedPhoto& a, const ZonedPhoto& b) { return a.instant < b.instant; });
    for (ScanItem& item : items) {
        FileTime& time = item.time;
        if (!time.instant || time.zone) {
            continue;
        }
        const auto zone = NearestZone(zoned, *time.instant, time.model);
        if (!zone) {
            continue;
        }
        time.zone = *zone;
        time.origin = TimeOrigin::NearZone;
        time.time = *time.instant + std::int64_t{*zone} * 60 + time.shift;
        time.wallClock = true;
    }
}

}  // namespace

void ReadTimes(PassState& pass, const PlanOptions& options, CameraModels* models) {
    const std::vector<std::optional<std::int64_t>> takeout = TakeoutTimes(pass);
    if (options.timeSource == TimeSource::Modified) {
        ReadWithoutCapture(pass, options, takeout);
    } else {
        ReadWithCapture(pass, options, takeout, models);
        if (options.videoTime == VideoTime::Utc) {
            ZoneVideos(pass.items);
        }
    }
}
