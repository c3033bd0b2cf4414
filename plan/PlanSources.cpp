/*
 * Turns a request into a finished plan in a fixed order: find the folders concerned, store the
 * requested destination for them in the model, choose the destination, then build entries and
 * rows. The model carries the state from step to step, so each step relies on what the earlier
 * ones wrote there.
 */
#include "plan/PlanSources.h"

#include <set>

#include "plan/ListRow.h"
#include "plan/Scan.h"
#include "plan/SourceFolder.h"
#include "plan/Texts.h"
#include "sys/PathSyntax.h"

namespace {

// Remembers the destination asked for for each of folders; false when there is none to do it for.
bool Remember(PlanModel& model, const DestinationRequest& request,
              const std::vector<std::string>& folders) {
    // Tested before the empty list, so a plan that asks for no destination reports true even
    // without sources.
    if (request.kind == DestinationRequest::Kind::Remembered) {
        return true;
    }
    if (folders.empty()) {
        return false;
    }
    for (const std::string& folder : folders) {
        switch (request.kind) {
            case DestinationRequest::Kind::InPlace:
                RememberInPlace(model, folder);
                break;
            case DestinationRequest::Kind::Folder:
                RememberDestination(model, folder, request.folder);
                break;
            case DestinationRequest::Kind::HistoryId:
                RememberDestinationId(model, folder, request.id);
                break;
            case DestinationRequest::Kind::Remembered:
                break;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> PlanFolders(const PlanModel& model,
                                     const std::optional<std::string>& listedFolder) {
    // An empty listed folder counts as none given and falls through to the sources' own folders.
    if (listedFolder && !listedFolder->empty()) {
        return {*listedFolder};
    }
    if (const std::string common = CommonSourceFolder(model.sources); !common.empty()) {
        return {common};
    }
    return SourceFolders(model.sources);
}

PlanOutcome PlanSources(IListBoxView& view, PlanModel& model, const PlanRequest& request) {
    PlanOutcome outcome;
    const std::vector<std::string> folders = PlanFolders(model, request.listedFolder);
    outcome.destinationUsed = Remember(model, request.destination, folders);
    // Stays empty for no folder as well as for several; with two folders the choice is first made
    // without a listed one, then adjusted below to what both share.
    const std::string listed = folders.size() == 1 ? folders.front() : std::string();
    outcome.choice = ChooseDestinations(model, listed, request.rebuildSources);
    if (folders.size() > 1) {
        ChooseSharedDestination(outcome.choice, model, folders);
    }
    // Must be set before the plan is built, since PlanFiles reads the mode from the model.
    model.copyMode = outcome.choice.copyMode;
    BuildPlan(view, model, request.options);
    for (const std::string& name : request.namesOutsideCodePage) {
        view.AddRow(MakeMessageRow(texts::NameOutsideCodePage(name), name));
    }
    return outcome;
}
