#include "plan/PassDestination.h"

PathName DestinationFor(PlanModel& model, const PathName& folder) {
    const auto known = model.folderMap.find(folder);
    if (known != model.folderMap.end()) {
        // A hand-edited table can map folders while remembering no destination at all.
        if (const PathName* remembered = FindPathById(model.destinations, known->second)) {
            return *remembered;
        }
    }
    PathName& added = FindOrAddPath(model.destinations, folder);
    model.folderMap[folder] = added.GetID();
    return added;
}
