#include "store/Destinations.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "plan/ClockShift.h"
#include "store/KstMerge.h"
#include "sys/PathSyntax.h"
#include "sys/Text.h"

namespace {

constexpr std::string_view destDirTable = "DestDir";
constexpr std::string_view dirMapTable = "DirMap";

// The clock shifts remembered for camera models, kept beside the destinations as records
// ("CameraShift", model, shift as FormatClockShift writes it). A record whose shift does not read
// is passed over, and kept on disk as it stands.
constexpr std::string_view cameraShiftTable = "CameraShift";

bool IsCameraShiftRecord(const KstRecord& record) {
    return record.size() >= 3 && record[0] == cameraShiftTable && !record[1].empty() &&
           ParseClockShift(record[2]).has_value();
}

bool ApplyCameraShiftRecord(PlanModel& model, const KstRecord& record) {
    if (!IsCameraShiftRecord(record)) {
        return false;
    }
    model.cameraShifts[record[1]] = *ParseClockShift(record[2]);
    return true;
}

void AppendCameraShiftRecords(const PlanModel& model, KstRecords& records) {
    for (const auto& [camera, seconds] : model.cameraShifts) {
        records.push_back({std::string(cameraShiftTable), camera, FormatClockShift(seconds)});
    }
}

void MergeCameraShifts(const PlanModel& was, const PlanModel& now, PlanModel& merged) {
    for (const auto& [camera, seconds] : now.cameraShifts) {
        const auto before = was.cameraShifts.find(camera);
        if (before == was.cameraShifts.end() || before->second != seconds) {
            merged.cameraShifts[camera] = seconds;
        }
    }
    for (const auto& [camera, seconds] : was.cameraShifts) {
        if (!now.cameraShifts.contains(camera)) {
            merged.cameraShifts.erase(camera);
        }
    }
}

// Finds destinations by path in a time that hardly grows with their number, so that a table
// of many thousands of records loads in a moment.
class DestinationIndex {
public:
    explicit DestinationIndex(PathList& destinations) : destinations(destinations) {
        positions.reserve(destinations.size());
        for (std::size_t i = 0; i < destinations.size(); ++i) {
            positions.emplace(destinations[i].GetPath(), i);
        }
    }

    // The id of the first destination whose path is path; 0 when there is none.
    int Find(const std::string& path) const {
        const auto found = positions.find(path);
        return found == positions.end() ? 0 : destinations[found->second].GetID();
    }

    // What FindOrAddPath gives.
    PathName& FindOrAdd(const std::string& path) {
        const auto [found, added] = positions.emplace(path, destinations.size());
        if (added) {
            destinations.emplace_back(path);
        }
        return destinations[found->second];
    }

private:
    PathList& destinations;
    std::unordered_map<std::string, std::size_t, sys::PathHash, sys::PathEqual> positions;
};

// Resolves destination ids as FindPathById does, in a time that hardly grows with their number.
class IdIndex {
public:
    explicit IdIndex(const PathList& destinations) {
        for (const PathName& destination : destinations) {
            byId.emplace(destination.GetID(), &destination);
        }
        first = destinations.empty() ? nullptr : &destinations.front();
    }

    const PathName* Find(int id) const {
        const auto found = byId.find(id);
        return found == byId.end() ? first : found->second;
    }

private:
    std::unordered_map<int, const PathName*> byId;
    const PathName* first = nullptr;
};

// Paths are written in UTF-8 on every platform; a table of an earlier Windows version keeps
// its meaning (sys::FromEarlierVersion), and is written in UTF-8 at its next save.
void ApplyRecord(PlanModel& model, DestinationIndex& index, const KstRecord& record) {
    if (ApplyCameraShiftRecord(model, record)) {
        return;
    }
    if (record.size() >= 2 && record[0] == destDirTable) {
        index.FindOrAdd(sys::FromEarlierVersion(record[1]));
    } else if (record.size() >= 3 && record[0] == dirMapTable) {
        // A folder already mapped under another spelling of it keeps its key and takes the
        // new value.
        model.folderMap[PathName(sys::FromEarlierVersion(record[1]))] =
            index.Find(sys::FromEarlierVersion(record[2]));
    }
}

// The destinations and folder map that loading records into an empty model gives.
PlanModel Loaded(const KstRecords& records) {
    PlanModel model;
    DestinationIndex index(model.destinations);
    for (const KstRecord& record : records) {
        ApplyRecord(model, index, record);
    }
    return model;
}

KstRecords RecordsOf(const PlanModel& model) {
    KstRecords records;
    for (const PathName& destination : model.destinations) {
        records.push_back({std::string(destDirTable), destination.GetPath()});
    }
    const IdIndex ids(model.destinations);
    for (const auto& [folder, destinationId] : model.folderMap) {
        // Only a hand-edited table can map folders without any destination to resolve to.
        const PathName* destination = ids.Find(destinationId);
        if (destination == nullptr) {
            continue;
        }
        records.push_back({std::string(dirMapTable), folder.GetPath(), destination->GetPath()});
    }
    AppendCameraShiftRecords(model, records);
    return records;
}

// This process's changes since it last loaded or saved win over the table on disk: the
// destinations it added, and the folders whose destination it set to another than they had.
class DestinationsMerge final : public IKstMerge {
public:
    bool Owns(const KstRecord& record) const override {
        return !record.empty() && (record[0] == destDirTable || record[0] == dirMapTable ||
                                   IsCameraShiftRecord(record));
    }

    KstRecords Merge(const KstRecords& base, const KstRecords& ours,
                     const KstRecords& onDisk) const override {
        PlanModel was = Loaded(base);
        const PlanModel now = Loaded(ours);
        PlanModel merged = Loaded(onDisk);
        const DestinationIndex known(was.destinations);
        DestinationIndex mergedDestinations(merged.destinations);
        for (const PathName& destination : now.destinations) {
            if (known.Find(destination.GetPath()) == 0) {
                mergedDestinations.FindOrAdd(destination.GetPath());
            }
        }
        const IdIndex wasIds(was.destinations);
        const IdIndex nowIds(now.destinations);
        for (const auto& [folder, destinationId] : now.folderMap) {
            const PathName* destination = nowIds.Find(destinationId);
            if (destination == nullptr) {
                continue;
            }
            const auto before = was.folderMap.find(folder);
            const PathName* previous =
                before == was.folderMap.end() ? nullptr : wasIds.Find(before->second);
            if (previous != nullptr && sys::SamePath(previous->GetPath(), destination->GetPath())) {
                continue;
            }
            merged.folderMap[folder] = mergedDestinations.FindOrAdd(destination->GetPath()).GetID();
        }
        // A folder this process forgot (a run taken back) is forgotten, unless another process
        // mapped it anew meanwhile.
        const IdIndex mergedIds(merged.destinations);
        for (const auto& [folder, destinationId] : was.folderMap) {
            const PathName* previous = wasIds.Find(destinationId);
            const auto onDiskNow = merged.folderMap.find(folder);
            if (previous == nullptr || now.folderMap.contains(folder) ||
                onDiskNow == merged.folderMap.end()) {
                continue;
            }
            const PathName* there = mergedIds.Find(onDiskNow->second);
            if (there != nullptr && sys::SamePath(there->GetPath(), previous->GetPath())) {
                merged.folderMap.erase(onDiskNow);
            }
        }
        MergeCameraShifts(was, now, merged);
        return RecordsOf(merged);
    }
};

}  // namespace

void LoadDestinations(PlanModel& model, CKstDBMgr& store) {
    CKstDBEng* engine = store.GetCurrentEngine();
    if (engine == nullptr) {
        return;
    }
    DestinationIndex index(model.destinations);
    while (const KstRecord* record = engine->GetRecord(-1)) {
        ApplyRecord(model, index, *record);
    }
    model.tableFolderMap = model.folderMap;
}

int SaveDestinations(PlanModel& model, CKstDBMgr& store) {
    CKstDBEng* engine = store.GetCurrentEngine();
    CKstFile* file = engine != nullptr ? engine->GetFile() : nullptr;
    if (file == nullptr) {
        return 0;
    }
    file->RemoveAllRecords();
    for (KstRecord& record : RecordsOf(model)) {
        file->AddRecord(std::make_unique<KstRecord>(std::move(record)));
    }
    // Never destroyed: a store that goes at the very end of the process may still save with it.
    static const IKstMerge* const merge = new DestinationsMerge;
    file->SetMerge(merge);
    const int error = file->Save();
    if (error == 0) {
        model.tableFolderMap = model.folderMap;
    }
    return error;
}

void RememberCameraShifts(PlanModel& model, const ClockShifts& shifts) {
    for (const ClockShifts::ModelShift& shift : shifts.models) {
        if (!std::binary_search(model.cameraModels.begin(), model.cameraModels.end(),
                                shift.model)) {
            continue;
        }
        if (shift.seconds == 0) {
            model.cameraShifts.erase(shift.model);
        } else {
            model.cameraShifts[shift.model] = shift.seconds;
        }
    }
}
