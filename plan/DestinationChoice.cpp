/*
 * Turns the folder map into what the two drop-down lists show and select, and writes later choices
 * back into that map. The map links a source folder to a destination's id, which is resolved
 * through the destination history, so a folder mapped to its own path stands for renaming in
 * place. ChooseSharedDestination works on a choice whose destination items are already filled.
 * After a run, RememberedOf records the mapping before and after it, and TakeBackRemembered checks
 * that record against the present map before it restores a folder.
 */
#include "plan/DestinationChoice.h"

#include <algorithm>
#include <map>

#include "plan/SourceFolder.h"
#include "plan/Texts.h"
#include "sys/PathSyntax.h"

DestinationChoice ChooseDestinations(const PlanModel& model, const std::string& folder,
                                     bool rebuildSources) {
    DestinationChoice choice;
    choice.destinationItems.push_back({texts::RenameInPlace(), 0});
    std::map<std::string, int> itemOfPath;
    for (const PathName& destination : model.destinations) {
        // The size before the push is the index the new item is about to get: with item 0 taken by
        // renaming in place, two destinations get 1 and 2.
        itemOfPath[destination.GetPath()] = static_cast<int>(choice.destinationItems.size());
        choice.destinationItems.push_back({destination.GetPath(), destination.GetID()});
    }

    bool found = false;
    for (const auto& [source, id] : model.folderMap) {
        // A table edited by hand may map folders while remembering no destination.
        const PathName* destination = FindPathById(model.destinations, id);
        // Item 0 stands when the id has no destination or when the destination is the source
        // folder itself.
        int item = 0;
        if (destination != nullptr && !sys::SamePath(destination->GetPath(), source.GetPath())) {
            // destination points into model.destinations, from which itemOfPath was filled, so the
            // subscript finds an entry and adds none.
            item = itemOfPath[destination->GetPath()];
        }
        const bool isFolder = sys::SamePath(source.GetPath(), folder);
        if (rebuildSources) {
            const int index = static_cast<int>(choice.sourceItems.size());
            choice.sourceItems.push_back({source.GetPath(), item});
            if (isFolder) {
                choice.sourceSelection = index;
                choice.selectedSourceIndex = index;
            }
        } else if (isFolder && item == 0) {
            choice.selectedSourceInPlace = true;
        }
        if (isFolder) {
            choice.destinationSelection = item;
            found = true;
        }
    }

    // A folder that is not remembered still needs a line to select; selectedSourceIndex stays -1
    // to tell it from a remembered one.
    if (!found && rebuildSources) {
        choice.sourceSelection = static_cast<int>(choice.sourceItems.size());
        choice.sourceItems.push_back({folder, 0});
    }
    if (!found) {
        choice.destinationSelection = 0;
    }
    // A remembered folder renamed in place has selection 0 and does not copy; one whose
    // destination is item 2 does.
    choice.copyMode = found && choice.destinationSelection > 0;
    return choice;
}

void ChooseSharedDestination(DestinationChoice& choice, const PlanModel& model,
                             const std::vector<std::string>& folders) {
    const PathName* shared = nullptr;
    for (const std::string& folder : folders) {
        const PathName* destination = CopyDestination(model, PathName(folder));
        // Returns before choice is touched, so one folder that disagrees with the others leaves it
        // as it was.
        if (destination == nullptr ||
            (shared != nullptr && !sys::SamePath(shared->GetPath(), destination->GetPath()))) {
            return;
        }
        shared = destination;
    }
    if (shared == nullptr) {
        return;
    }
    // Starts past item 0, whose value 0 stands for renaming in place. With ids 4 and 7 listed and
    // 7 shared, item 2 is selected.
    for (std::size_t i = 1; i < choice.destinationItems.size(); ++i) {
        if (choice.destinationItems[i].value == shared->GetID()) {
            choice.destinationSelection = static_cast<int>(i);
            choice.copyMode = true;
            return;
        }
    }
}

void RememberInPlace(PlanModel& model, const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    // The exact entry first: under Windows syntax another spelling of the folder may come earlier.
    const auto same =
        std::find_if(model.destinations.begin(), model.destinations.end(),
                     [&](const PathName& destination) { return destination.GetPath() == folder; });
    const int id = same != model.destinations.end()
                       ? same->GetID()
                       : FindOrAddPath(model.destinations, folder).GetID();
    model.folderMap[PathName(folder)] = id;
}

void RememberDestinationId(PlanModel& model, const std::string& folder, int destinationId) {
    if (folder.empty()) {
        return;
    }
    model.folderMap[PathName(folder)] = destinationId;
}

void RememberDestination(PlanModel& model, const std::string& folder,
                         const std::string& destination) {
    if (folder.empty()) {
        return;
    }
    const PathName& entry =
        FindOrAddPath(model.destinations, sys::WithoutTrailingSeparator(destination));
    model.folderMap[PathName(folder)] = entry.GetID();
}

namespace {

// The destination's path that map holds for folder; empty where it holds none.
std::string MappedPath(const PlanModel& model, const std::map<PathName, int, PathNameLess>& map,
                       const std::string& folder) {
    const auto known = map.find(PathName(folder));
    if (known == map.end()) {
        return {};
    }
    // An id that the history no longer holds gives an empty path too, so callers treat such a
    // folder as not mapped.
    const PathName* destination = FindPathById(model.destinations, known->second);
    return destination == nullptr ? std::string() : destination->GetPath();
}

}  // namespace

std::vector<RememberedFolder> RememberedOf(const PlanModel& model) {
    std::vector<RememberedFolder> remembered;
    // folderMap must already hold the run's choices here, and tableFolderMap still the mapping
    // from before it.
    for (const std::string& folder : SourceFolders(model.sources)) {
        remembered.push_back({folder, MappedPath(model, model.folderMap, folder),
                              MappedPath(model, model.tableFolderMap, folder)});
    }
    return remembered;
}

void TakeBackRemembered(PlanModel& model, const std::vector<RememberedFolder>& remembered) {
    for (const RememberedFolder& folder : remembered) {
        const std::string now = MappedPath(model, model.folderMap, folder.folder);
        // Goes on only when the run's mapping still stands and had changed something. If a run
        // moved a folder from /c to /b, it returns to /c while it still maps to /b, but stays as
        // it is once it maps to /d.
        if (now.empty() || folder.destination.empty() || !sys::SamePath(now, folder.destination) ||
            (!folder.before.empty() && sys::SamePath(folder.before, folder.destination))) {
            continue;
        }
        if (folder.before.empty()) {
            model.folderMap.erase(PathName(folder.folder));
        } else {
            // The earlier path is looked up anew, as its entry may have left the history; it is
            // then added again and may get another id.
            model.folderMap[PathName(folder.folder)] =
                FindOrAddPath(model.destinations, folder.before).GetID();
        }
    }
}
