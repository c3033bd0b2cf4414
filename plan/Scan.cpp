#include "plan/Scan.h"

#include <algorithm>
#include <utility>

#include "plan/FolderWalk.h"
#include "plan/ListRow.h"
#include "plan/PassTimes.h"
#include "plan/PlanUnits.h"
#include "plan/ScanPass.h"
#include "plan/SortPass.h"
#include "plan/SourceChecks.h"

// A pass: the sources checked and their folders read at once (SourceChecks), their files gathered
// (ScanPass), given their times (PassTimes), sorted (SortPass, by PlanOrder) and planned
// (PlanUnits, their names by NamingRule).
void BuildPlan(IListBoxView& view, PlanModel& model, const PlanOptions& options) {
    view.Clear();
    model.entries.clear();
    model.folderPattern = options.naming.folderPattern.text;

    FolderWalk walk;
    const std::vector<SourceCheck> checks = CheckSources(model.sources, walk, options.depth);
    PassState pass;
    pass.items.reserve(walk.EntriesRead() + model.sources.size());
    for (std::size_t i = 0; i < model.sources.size(); ++i) {
        ScanSource(view, model, pass, walk, checks[i], model.sources[i].GetPath(), options.depth);
    }
    DropFilesReachedTwice(pass);
    CameraModels models;
    ReadTimes(pass, options, &models);
    model.cameraModels = models.Sorted();
    std::sort(pass.messages.begin(), pass.messages.end(), [](const ListRow& a, const ListRow& b) {
        return a.cells.front().text < b.cells.front().text;
    });
    SortItems(pass);
    view.SetColumnWidth(0, pass.longestPath);
    for (ListRow& message : pass.messages) {
        view.AddRow(std::move(message));
    }
    PlanFiles(view, model, pass, options);
}
