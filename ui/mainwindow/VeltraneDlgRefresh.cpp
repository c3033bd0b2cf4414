/*
 * Makes the plan again and shows what came of it. RefreshPlan gathers the window's state into a
 * request, passes it with the rows and the model to PlanSources, and hands the returned choice to
 * ShowChoice. The selected source index is read for the request before ShowChoice may replace it.
 */
#include "plan/PlanSources.h"
#include "sys/PathSyntax.h"
#include "ui/controls/PathChoice.h"
#include "ui/mainwindow/VeltraneDlg.h"
#include "ui/toolkit/BusyCursor.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"

// An index of -1, or one past the list's end, gives the empty text.
std::string CVeltraneDlg::SelectedSourceText() const {
    const bool valid = selectedSourceIndex >= 0 && selectedSourceIndex < sourceList->ItemCount();
    // A chosen source item is trimmed as the common folder is.
    return valid ? sys::WithoutTrailingSeparator(sourceList->ItemText(selectedSourceIndex))
                 : std::string();
}

PlanRequest CVeltraneDlg::Request(int mode, const DestinationRequest& destination) {
    PlanRequest request{.options = options,
                        .destination = destination,
                        .rebuildSources = mode != kKeepSources,
                        .namesOutsideCodePage = namesOutsideCodePage};
    if (mode == kKeepSources) {
        request.listedFolder = SelectedSourceText();
    }
    return request;
}

void CVeltraneDlg::RefreshPlan(int mode, const DestinationRequest& destination) {
    // The first plan, still being made, is the one the window shows next.
    if (Planning()) {
        return;
    }
    // Reading thousands of files' times takes seconds on a memory card.
    const ui::BusyCursor busy;
    // The rows become a plan again, so the next press of the run button can run it.
    listShowsOutcomes = false;
    const PlanOutcome outcome = PlanSources(listView, model, Request(mode, destination));
    ShowChoice(outcome.choice, mode != kKeepSources);
    listView.Redraw();
    if (!outcome.destinationUsed) {
        ui::Prompter().MessageBox(ui::texts::DestinationWithoutSource(), ui::Buttons::Ok,
                                  ui::Icon::Information);
    }
}

void CVeltraneDlg::ShowChoice(const DestinationChoice& choice, bool rebuildSources) {
    if (rebuildSources) {
        sourceList->SetItems(choice.sourceItems);
        sourceList->SelectItem(choice.sourceSelection);
        selectedSourceIndex = choice.selectedSourceIndex;
    } else if (choice.selectedSourceInPlace && selectedSourceIndex >= 0) {
        // OnSourceChosen selects the destination line by this value; 0 is the in-place line.
        sourceList->SetItemValue(selectedSourceIndex, 0);
    }
    destinationList->SetItems(choice.destinationItems);
    // OnOK compares the box's line with this index; a stale one would make it plan instead of run.
    destinationIndex = choice.destinationSelection;
    destinationList->SelectItem(destinationIndex);
}
