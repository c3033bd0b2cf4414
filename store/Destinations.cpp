#include "store/Destinations.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

constexpr std::string_view destDirTable = "DestDir";
constexpr std::string_view dirMapTable = "DirMap";

// The id of the first destination whose path equals path ignoring case; 0 when there is none.
int DestinationId(const PathList& destinations, const std::string& path) {
    const auto found =
        std::find_if(destinations.begin(), destinations.end(), [&](const PathName& destination) {
            return EqualsIgnoringCase(destination.GetPath(), path);
        });
    return found == destinations.end() ? 0 : found->GetID();
}

void ApplyRecord(PlanModel& model, const KstRecord& record) {
    if (record.size() >= 2 && record[0] == destDirTable) {
        FindOrAddPath(model.destinations, record[1]);
    } else if (record.size() >= 3 && record[0] == dirMapTable) {
        // A folder already mapped, in any letter case, keeps its key and takes the new value.
        model.folderMap[PathName(record[1])] = DestinationId(model.destinations, record[2]);
    }
}

void Add(CKstFile& file, KstRecord record) {
    file.AddRecord(std::make_unique<KstRecord>(std::move(record)));
}

}  // namespace

void LoadDestinations(PlanModel& model, CKstDBMgr& store) {
    CKstDBEng* engine = store.GetCurrentEngine();
    if (engine == nullptr) {
        return;
    }
    while (const KstRecord* record = engine->GetRecord(-1)) {
        ApplyRecord(model, *record);
    }
}

void SaveDestinations(PlanModel& model, CKstDBMgr& store) {
    CKstDBEng* engine = store.GetCurrentEngine();
    CKstFile* file = engine != nullptr ? engine->GetFile() : nullptr;
    if (file == nullptr) {
        return;
    }
    file->RemoveAllRecords();
    for (const PathName& destination : model.destinations) {
        Add(*file, {std::string(destDirTable), destination.GetPath()});
    }
    for (const auto& [folder, destinationId] : model.folderMap) {
        // Only a hand-edited table can map folders without any destination to resolve to.
        const PathName* destination = FindPathById(model.destinations, destinationId);
        if (destination == nullptr) {
            continue;
        }
        Add(*file, {std::string(dirMapTable), folder.GetPath(), destination->GetPath()});
    }
}
