#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plan/PathName.h"
#include "plan/RenameEntry.h"

// Everything a plan is made from, and the plan itself: plain data that can be copied, moved to
// another thread to be planned, and moved back. What a run leaves behind is the run's
// (run/Execute.h); where it reports its progress is given to the run.
struct PlanModel {
    explicit PlanModel(const std::vector<std::string>& paths = {});

    // Forgets the sources, the plan and the removed rows; the remembered destinations stay.
    void ResetSources();
    // The entry with that id, or else the first entry; null only for an empty plan. (A row
    // whose id is gone is carried out as the first entry, as the program always has.)
    RenameEntry* FindEntryByIdOrFirst(int id);

    // The remembered destinations: source folder -> id of its destination in destinations;
    // keys compare as the path syntax says, which must not change while the map holds keys.
    std::map<PathName, int, PathNameLess> folderMap;
    PathList destinations;  // oldest first, only ever appended to
    // The folder map as the table last held it (loaded or saved): what a run finds remembered
    // before it, which taking the run back puts back.
    std::map<PathName, int, PathNameLess> tableFolderMap;
    // The clock shifts remembered for camera models (EXIF Model -> seconds), offered again when a
    // plan meets the model's photos.
    std::map<std::string, std::int64_t, std::less<>> cameraShifts;

    // The inputs: the sources given and the rows the user removed from the list.
    PathList sources;
    std::set<std::string> excluded;  // source paths
    bool copyMode = false;

    // The plan, and the camera models whose photos it met, sorted.
    std::vector<RenameEntry> entries;
    std::vector<std::string> cameraModels;
    // The folder pattern the plan's folders follow (the tool's --folders PATTERN, as written);
    // empty for none. A run records it, and its undo takes only folders of its shape as the run's.
    std::string folderPattern;
};
