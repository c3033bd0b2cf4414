#include "plan/DestinationChoice.h"
#include "plan/ListRow.h"
#include "plan/Scan.h"
#include "plan/SourceFolder.h"
#include "sys/PathSyntax.h"
#include "ui/controls/PathChoice.h"
#include "ui/mainwindow/VeltraneDlg.h"
#include "ui/toolkit/BusyCursor.h"
#include "ui/toolkit/Texts.h"

std::string CVeltraneDlg::SourceFolderFor(int mode) {
    if (mode != kKeepSources) {
        return CommonSourceFolder(model.sources);
    }
    const bool valid = selectedSourceIndex >= 0 && selectedSourceIndex < sourceList->ItemCount();
    // A chosen source item is trimmed as the common folder is.
    return valid ? sys::WithoutTrailingSeparator(sourceList->ItemText(selectedSourceIndex))
                 : std::string();
}

PlanOptions CVeltraneDlg::CurrentPlanOptions() const {
    return {.keepName = keepName,
            .depth = SearchDepth(subfolders),
            .showFullPath = fullPath,
            .timeSource = captureTime ? TimeSource::Capture : TimeSource::Modified,
            .pairs = pairs,
            .videoTime = videoTime};
}

void CVeltraneDlg::RefreshPlan(int mode) {
    // The first plan, still being made, is the one the window shows next.
    if (Planning()) {
        return;
    }
    // Reading thousands of files' times takes seconds on a memory card.
    const ui::BusyCursor busy;
    const bool rebuildSources = mode != kKeepSources;
    listShowsOutcomes = false;
    ShowChoice(ChooseDestinations(model, SourceFolderFor(mode), rebuildSources), rebuildSources);
    BuildPlan(listView, model, CurrentPlanOptions());
    ShowPlan();
}

void CVeltraneDlg::ShowChoice(const DestinationChoice& choice, bool rebuildSources) {
    if (rebuildSources) {
        sourceList->SetItems(choice.sourceItems);
        sourceList->SelectItem(choice.sourceSelection);
        selectedSourceIndex = choice.selectedSourceIndex;
    } else if (choice.selectedSourceInPlace && selectedSourceIndex >= 0) {
        sourceList->SetItemValue(selectedSourceIndex, 0);
    }
    destinationList->SetItems(choice.destinationItems);
    destinationIndex = choice.destinationSelection;
    destinationList->SelectItem(destinationIndex);
    model.copyMode = choice.copyMode;
}

void CVeltraneDlg::ShowPlan() {
    for (const std::string& name : namesOutsideCodePage) {
        listView.AddRow(MakeMessageRow(ui::texts::NameOutsideCodePage(name)));
    }
    listView.Redraw();
}
