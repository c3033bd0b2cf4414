/*
 * Refills the lists from the model and settles whether the files are copied or renamed where they
 * are. The current folder, taken from the sources or from the chosen source item, is looked up in
 * the folder map. The destination item found for it sets model.copyMode, which must be settled
 * before BuildPlan makes the rows.
 */
#include <map>

#include "plan/Scan.h"
#include "plan/SourceFolder.h"
#include "sys/PathSyntax.h"
#include "ui/PathChoice.h"
#include "ui/VeltraneDlg.h"

namespace {

constexpr const char* kRenameInPlace = "リネームのみ";

}  // namespace

std::string CVeltraneDlg::SourceFolderFor(int mode) {
    if (mode != kKeepSources) {
        return CommonSourceFolder(model.sources);
    }
    const bool valid = selectedSourceIndex >= 0 && selectedSourceIndex < sourceList->ItemCount();
    // A chosen source item is trimmed as the common folder is.
    return valid ? sys::WithoutTrailingSeparator(sourceList->ItemText(selectedSourceIndex))
                 : std::string();
}

void CVeltraneDlg::RefreshPlan(int mode) {
    std::string folder = SourceFolderFor(mode);
    if (mode != kKeepSources) {
        sourceList->ClearItems();
        selectedSourceIndex = -1;
    }
    destinationList->ClearItems();

    // This item must come first: index 0 stands for renaming in place, and the first remembered
    // destination becomes item 1.
    destinationList->AddItem(kRenameInPlace, 0);
    // Destinations with an equal path share one entry, which holds the index of the last one
    // added.
    std::map<std::string, int> itemOfPath;
    for (const PathName& destination : model.destinations) {
        itemOfPath[destination.GetPath()] =
            destinationList->AddItem(destination.GetPath(), destination.GetID());
    }

    bool found = false;
    for (const auto& [source, id] : model.folderMap) {
        // A table edited by hand may map folders while remembering no destination.
        const PathName* destination = FindPathById(model.destinations, id);
        // A folder mapped to itself also stays at item 0.
        int item = 0;
        if (destination != nullptr && !sys::SamePath(destination->GetPath(), source.GetPath())) {
            item = itemOfPath[destination->GetPath()];
        }
        const bool isFolder = sys::SamePath(source.GetPath(), folder);
        if (mode != kKeepSources) {
            // The source item's value is the index of its destination item.
            const int index = sourceList->AddItem(source.GetPath(), item);
            if (isFolder) {
                sourceList->SelectItem(index);
                selectedSourceIndex = index;
            }
        } else if (isFolder && item == 0 && selectedSourceIndex >= 0) {
            sourceList->SetItemValue(selectedSourceIndex, 0);
        }
        if (isFolder) {
            destinationIndex = item;
            found = true;
        }
    }

    if (!found) {
        if (mode != kKeepSources) {
            sourceList->SelectItem(sourceList->AddItem(folder, 0));
        }
        destinationIndex = 0;
        model.copyMode = false;
    } else {
        // A folder mapped to the second destination gives index 2 and copying; one mapped to
        // itself gives 0 and renaming.
        model.copyMode = destinationIndex > 0;
    }
    destinationList->SelectItem(destinationIndex);
    BuildPlan(listView, model, {keepName, SearchDepth(subfolders), fullPath});
    listView.Redraw();
}
