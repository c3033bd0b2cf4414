// The commands of the main window: the run and cancel buttons, browsing and choosing sources and
// destinations, dropped files, the context menu, the settings, the full-path switch and the About
// box. Runs and their undo are the controller's (WindowRuns); the window shows what follows.
#include <wx/checkbox.h>
#include <wx/menu.h>

#include <cstring>

#include "plan/DestinationChoice.h"
#include "plan/ProfileOptions.h"
#include "store/Destinations.h"
#include "store/KstDatabase.h"
#include "sys/Folders.h"
#include "sys/PathSyntax.h"
#include "sys/Profile.h"
#include "ui/controls/ExButton.h"
#include "ui/controls/PathChoice.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/ConfigDialog.h"
#include "ui/dialogs/FolderChooser.h"
#include "ui/dialogs/ProgressBar.h"
#include "ui/mainwindow/DialogIds.h"
#include "ui/mainwindow/VeltraneDlg.h"
#include "ui/toolkit/BusyCursor.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/FocusKeeper.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"

void CVeltraneDlg::OnOK() {
    // Enter reaches the run even while its button is disabled: there is no plan to run yet.
    if (Planning()) {
        return;
    }
    // What the destination box shows is what a run does. The toolkit may change the box's line
    // without telling (Escape in its list puts back a line of its own): that line is then taken
    // as chosen and its plan shown, to be run by the next press.
    const int shown = destinationList->SelectedItem();
    if (shown >= 0 && shown != destinationIndex) {
        OnDestinationChosen();
        return;
    }
    if (listShowsOutcomes) {
        // The rows tell how the last run went, not what the next would do: the plan is made
        // again from the files as they are now and shown, and the next press runs it.
        RefreshPlan(kRebuildBoth);
        return;
    }
    if (runs.SaysAllThereAlready()) {
        return;
    }
    progressBar->SetTotal(ListView().GetCount());
    // The table is saved when the journal holds the plan, as the tool saves it; a failure is
    // told once the run is over.
    int saveError = 0;
    const std::optional<RunCounts> counts =
        runs.Run([&] { saveError = SaveDestinations(model, store); });
    if (!counts) {
        return;
    }
    ReportSaveError(saveError);
    Update();
    switch (runs.Summarise(*counts)) {
        case WindowRuns::AfterRun::PlanAgain:
            SaveRemembered();  // the take-back forgot what the run remembered
            RefreshPlan(kRebuildBoth);
            return;
        case WindowRuns::AfterRun::Close:
            SavePlacement();
            ui::EndDialogWith(*this, ids::kRun);
            return;
        case WindowRuns::AfterRun::ShowOutcomes:
            // The run button plans anew before it runs again.
            listShowsOutcomes = true;
            return;
    }
}

void CVeltraneDlg::OnCancel() {
    // Closed before its first plan ended, the window has changed nothing to remember.
    if (!Planning()) {
        SaveRemembered();
    }
    SavePlacement();
    ui::EndDialogWith(*this, ids::kCancel);
}

void CVeltraneDlg::OnUndoLastRun() {
    if (runs.TakeBackLastRun()) {
        SaveRemembered();  // the take-back forgot what the run remembered
        RefreshPlan(kRebuildBoth);
    }
}

void CVeltraneDlg::SaveRemembered() {
    ReportSaveError(SaveDestinations(model, store));
}

void CVeltraneDlg::ReportSaveError(int error) {
    if (error == 0) {
        return;
    }
    const std::string path = store.GetCurrentEngine()->GetFile()->GetPath();
    ui::Prompter().MessageBox(ui::texts::TableNotSaved(path, std::strerror(error)), ui::Buttons::Ok,
                              ui::Icon::Information);
}

std::optional<std::string> CVeltraneDlg::SelectedSourceFolder() {
    selectedSourceIndex = sourceList->SelectedItem();
    if (selectedSourceIndex < 0) {
        return std::nullopt;
    }
    return sourceList->ItemText(selectedSourceIndex);
}

// The chooser opens where the user is: at the source folder, or at the destination folder
// when one is chosen for it.
std::string CVeltraneDlg::BrowseStart(bool forDestination) const {
    const int source = sourceList->SelectedItem();
    const std::string sourceFolder = source >= 0 ? sourceList->ItemText(source) : std::string();
    const int destination = destinationList->SelectedItem();
    if (forDestination && destination > 0) {
        return destinationList->ItemText(destination);
    }
    return sourceFolder;
}

void CVeltraneDlg::OnBrowseSource() {
    const std::string chosen = ui::ChooseFolder(this, BrowseStart(false));
    if (chosen.empty()) {
        return;
    }
    const std::string folder = sys::WithoutTrailingSeparator(chosen);
    int index = -1;
    for (int i = 0; i < sourceList->ItemCount() && index < 0; ++i) {
        if (sourceList->ItemText(i) == folder) {
            index = i;
        }
    }
    if (index < 0) {
        index = sourceList->AddItem(folder, 0);
    }
    selectedSourceIndex = index;
    sourceList->SelectItem(index);
    OnSourceChosen();
}

void CVeltraneDlg::OnSourceChosen() {
    const std::optional<std::string> item = SelectedSourceFolder();
    if (!item) {
        return;
    }
    destinationList->SelectItem(sourceList->ItemValue(selectedSourceIndex));
    model.ResetSources();
    namesOutsideCodePage.clear();
    // The empty line offered when there is no source stands for no source at all.
    const std::string folder = sys::WithoutTrailingSeparator(*item);
    if (!folder.empty()) {
        FindOrAddPath(model.sources, folder);
    }
    RefreshPlan(kKeepSources);
}

void CVeltraneDlg::OnDestinationChosen() {
    destinationIndex = destinationList->SelectedItem();
    SelectedSourceFolder();
    if (destinationIndex < 0) {
        return;
    }
    // For the selected source folder, or for every folder of the plan when the sources share
    // none; the empty line with no sources remembers nothing.
    const DestinationRequest destination =
        destinationIndex == 0
            ? DestinationRequest{.kind = DestinationRequest::Kind::InPlace}
            : DestinationRequest{.kind = DestinationRequest::Kind::HistoryId,
                                 .id = destinationList->ItemValue(destinationIndex)};
    RefreshPlan(kKeepSources, destination);
}

void CVeltraneDlg::OnBrowseDestination() {
    const std::string chosen = ui::ChooseFolder(this, BrowseStart(true));
    if (chosen.empty()) {
        return;
    }
    // Remembered for the plan's folders; the lists are made again with its new item.
    RefreshPlan(kRebuildBoth, {.kind = DestinationRequest::Kind::Folder,
                               .folder = sys::WithoutTrailingSeparator(chosen)});
}

void CVeltraneDlg::AddDroppedFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!path.empty()) {
            FindOrAddPath(model.sources, path);
        }
    }
    RefreshPlan(kRebuildBoth);
}

void CVeltraneDlg::AddNamesOutsideCodePage(const std::vector<std::string>& names) {
    namesOutsideCodePage.insert(namesOutsideCodePage.end(), names.begin(), names.end());
}

void CVeltraneDlg::OpenContextMenu(wxWindow& window, const wxPoint& position) {
    // The menu's commands act on a plan, which is still being made.
    if (Planning()) {
        return;
    }
    const ui::FocusKeeper keeper(*this, *runButton);
    const wxPoint at = ScreenToClient(window.ClientToScreen(position));
    contextMenu->Enable(ids::kMenuUndoLastRun, WindowRuns::CanTakeBackLastRun());
    const int chosen = ui::Prompter().PopupMenu(*this, *contextMenu, at);
    if (chosen == wxID_NONE || chosen == ids::kMenuClose) {
        return;
    }
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void CVeltraneDlg::OnToggleKeepName() {
    // The check mark mirrors the option; a menu may already have flipped its own mark.
    options.keepName = !options.keepName;
    contextMenu->Check(ids::kMenuKeepName, options.keepName);
    RefreshPlan(kRebuildBoth);
    SaveOptions();
}

void CVeltraneDlg::OnRemoveRows(bool selected) {
    const ui::BusyCursor busy;
    listView.RemoveRowsBySelection(selected, model.excluded);
    RedrawAll();
}

void CVeltraneDlg::OnSettings() {
    CConfigDialog settings(this, &backgroundBrush);
    settings.keepOldName = options.keepName ? 1 : 0;
    settings.recursiveSearch = options.depth != kFolderOnly ? 1 : 0;
    settings.useCaptureTime = options.timeSource == TimeSource::Capture ? 1 : 0;
    settings.naming = options.naming;
    settings.shifts = options.shifts;
    settings.cameraModels = model.cameraModels;
    settings.rememberedShifts = model.cameraShifts;
    if (ui::Prompter().ShowModal(settings) != CConfigDialog::kOk) {
        return;
    }
    // For this window's plans alone: the profile keeps no shift, the table a camera's.
    options.shifts = settings.shifts;
    RememberCameraShifts(model, options.shifts);
    options.keepName = settings.keepOldName != 0;
    options.depth = SearchDepth(settings.recursiveSearch == 1);
    options.timeSource = settings.useCaptureTime == 1 ? TimeSource::Capture : TimeSource::Modified;
    options.naming = settings.naming;
    SaveOptions();
    RefreshPlan(kRebuildBoth);
}

void CVeltraneDlg::OnToggleFullPath() {
    const bool switched = fullPathCheck->GetValue() != options.showFullPath;
    options.showFullPath = fullPathCheck->GetValue();
    SaveOptions();
    // The planned rows hold their new names in both forms: switching shows the other form
    // without reading the folders again. A run's outcomes hold no plan to show that way.
    if (switched && !listShowsOutcomes) {
        const ui::BusyCursor busy;
        listView.SwapNewNameForms();
        return;
    }
    RefreshPlan(kRebuildBoth);
}

void CVeltraneDlg::OnAbout() {
    CAboutDlg about(this);
    ui::Prompter().ShowModal(about);
}

void CVeltraneDlg::SaveOptions() {
    // The options still hold for this window when the profile cannot keep them.
    (void)WritePlanOptions(profile, options);
    contextMenu->Check(ids::kMenuKeepName, options.keepName);
}

void CVeltraneDlg::RedrawAll() {
    Refresh();
    Update();
}
