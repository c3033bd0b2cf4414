#include "plan/PlanModel.h"

#include <algorithm>

PlanModel::PlanModel(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        FindOrAddPath(sources, path);
    }
}

void PlanModel::ResetSources() {
    sources.clear();
    entries.clear();
    excluded.clear();
}

RenameEntry* PlanModel::FindEntryByIdOrFirst(int id) {
    if (entries.empty()) {
        return nullptr;
    }
    // A pass appends entries in the order their ids were taken, so a binary search finds them;
    // the linear search keeps the answer right for a plan put together otherwise.
    const auto byId = [](const RenameEntry& entry, int wanted) { return entry.GetID() < wanted; };
    const auto sorted = std::lower_bound(entries.begin(), entries.end(), id, byId);
    if (sorted != entries.end() && sorted->GetID() == id) {
        return &*sorted;
    }
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [id](const RenameEntry& entry) { return entry.GetID() == id; });
    return found == entries.end() ? &entries.front() : &*found;
}
