#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/timer.h>

#include "plan/DestinationChoice.h"
#include "plan/FirstPlan.h"
#include "plan/PlanModel.h"
#include "plan/PlanOptions.h"
#include "plan/PlanSources.h"
#include "ui/controls/FileListView.h"
#include "ui/mainwindow/WindowRuns.h"
#include "ui/toolkit/BusyCursor.h"
#include "ui/toolkit/DisplayDensity.h"
#include "ui/toolkit/TexturedDialog.h"

class CExButton;
class CExStatic;
class CKstDBMgr;
class FileListBox;
class PathChoice;
class ProgressBar;
class wxCheckBox;
class wxMenu;
class wxStaticBitmap;
namespace sys {
class Profile;
}

// The program's main window: the source and destination lists, the plan as a list of rows,
// the run and cancel buttons, the commands that change sources, destination and options. It
// owns the plan model, the progress window and the paper texture; its runs and their undo are
// carried out by its WindowRuns; the profile and the table store are the application's and only
// lent to it.
class CVeltraneDlg : public ui::TexturedDialog {
public:
    enum RefreshMode { kRebuildBoth = 0, kKeepSources = 1 };

    CVeltraneDlg(wxWindow* parent, const std::vector<std::string>& parameters,
                 sys::Profile& profile, CKstDBMgr& store);
    ~CVeltraneDlg() override;

    // Has the plan made again (PlanSources), with the destination asked for, and shows the lists
    // and the rows it gives.
    // A destination asked for with no source to serve is refused at once, in a box.
    void RefreshPlan(int mode, const DestinationRequest& destination = {});
    // The run button: carries the plan out, reports the counts, offers to take renames back.
    void OnOK();
    // Saves the remembered destinations and closes.
    void OnCancel();

    // The commands of the window, as its buttons, lists and menus give them.
    void OnBrowseSource();
    void OnBrowseDestination();
    void OnSourceChosen();
    void OnDestinationChosen();
    void AddDroppedFiles(const std::vector<std::string>& paths);
    // Names given or dropped that the code page cannot hold: each shows as a message row until a
    // source is chosen, and is never planned. The plan is rebuilt by the command that follows.
    void AddNamesOutsideCodePage(const std::vector<std::string>& names);
    // Opens the context menu at position, in client coordinates of window (the dialog or the
    // file list), and carries out the chosen command.
    void OpenContextMenu(wxWindow& window, const wxPoint& position);
    void OnToggleKeepName();
    // Removes the selected rows (selected true) or the others from the list and the plan.
    void OnRemoveRows(bool selected);
    void OnSettings();
    void OnToggleFullPath();
    void OnAbout();
    // The list menu's "take back the last run", even one of another process or a killed one.
    void OnUndoLastRun();
    // Moves and stretches the controls for a client area of size.
    // Returns how many pixels the lists lost to buttons grown past their places.
    int LayoutControls(const wxSize& size);
    // Moved to a display of another density: the controls, the arrow and the texture follow it.
    void OnDensityChanged(wxDPIChangedEvent& event);

    PlanModel& Model() { return model; }
    ProgressBar& Progress() { return *progressBar; }
    FileListView& ListView() { return listView; }
    FileListBox& FileList() { return *fileList; }
    PathChoice& SourceList() { return *sourceList; }
    PathChoice& DestinationList() { return *destinationList; }
    wxMenu& ContextMenu() { return *contextMenu; }
    const wxBrush& BackgroundBrush() const { return backgroundBrush; }
    const wxStaticBitmap& ArrowPicture() const { return *arrowPicture; }
    bool KeepName() const { return options.keepName; }
    bool Subfolders() const { return options.depth != kFolderOnly; }
    bool FullPath() const { return options.showFullPath; }
    // Whether the first plan is still being made (a long one, after the window opened).
    bool Planning() const { return pendingOpening.has_value(); }

private:
    // What the window opens with: the first plan, begun before the window is made.
    struct Opening {
        PlanAhead plan;
    };

    // The request of a plan with the window's options and names outside the code page.
    PlanRequest Request(int mode, const DestinationRequest& destination);
    // Reads the remembered destinations from the table, chooses the lists' lines and starts the
    // first plan of the sources on a thread of its own (StartFirstPlan), so that the window and
    // its controls are made meanwhile; the model is empty until TakeFirstPlan.
    Opening StartPlanning(const std::vector<std::string>& sources);
    // Waits for the first plan and takes its model and rows.
    void TakeFirstPlan(Opening& opening);
    // A first plan that takes longer than a moment: the window shows itself meanwhile, busy,
    // every control but cancel disabled, and takes the plan once it ends.
    void AwaitFirstPlan(Opening opening);
    // The timer's look at the first plan: taken, and the window opened for use, once it ended.
    void CheckFirstPlan();
    // Enables or disables every control but cancel.
    void EnableCommands(bool enable);
    // What the window does once its first plan is shown: offers to take back a run that was
    // killed before it ended.
    void OfferUnfinishedRun();
    void CreateControls();
    // Takes the size and place the window had when it last closed, from the profile; a window
    // without them, or whose place is on no display now, is centred.
    void RestorePlacement();
    void SavePlacement();
    // A first start, with no size of its own yet: the window grows, as far as its display
    // allows, until the planned rows show whole, new names and all.
    void WidenForRows();
    // Moves the lists right of labels that grew past the lists' place.
    void MakeRoomForLabels();
    // Moves the buttons of the top row left where a text grown past its place (a denser
    // screen, another language) would run them under their right neighbours; the lists end at
    // the browse buttons moved. Returns how many pixels the lists lost.
    int KeepTopRowApart();
    void CreateContextMenu();
    void OnInitDialog(Opening& opening);
    // Shows the lists of choice.
    void ShowChoice(const DestinationChoice& choice, bool rebuildSources);
    void BindCommands();
    void BindMouseAndDrops();
    void AddSystemMenuItem();
    // The selected source item's text, trimmed as the common folder is; empty when none.
    std::string SelectedSourceText() const;
    // Where a browse button's folder chooser opens; empty when there is no folder to start at.
    std::string BrowseStart(bool forDestination) const;
    // Reads the source list's selection into the selected source index; the item's text, or
    // nothing when no source item is selected.
    std::optional<std::string> SelectedSourceFolder();
    // Keeps the options in the profile and shows the keep-name mark.
    void SaveOptions();
    // Saves the remembered destinations; a save that fails is reported in a message box.
    void SaveRemembered();
    // Tells the user that the table could not be saved (error: 0, or the C error number).
    void ReportSaveError(int error);
    void RedrawAll();

    sys::Profile& profile;
    CKstDBMgr& store;
    PlanModel model;
    // Held by pointer: its header reads windows.h (sys/Win32Names.h), whose macros would rename
    // the toolkit's members (FindWindow) in every file that reads this one.
    std::unique_ptr<ProgressBar> progressBar;
    wxBitmap backgroundBitmap;
    wxBrush backgroundBrush;
    std::unique_ptr<wxMenu> contextMenu;
    FileListBox* fileList = nullptr;
    // The first plan while it is being made after the window opened (AwaitFirstPlan).
    std::optional<Opening> pendingOpening;
    wxTimer firstPlanTimer;
    std::unique_ptr<ui::BusyCursor> planningCursor;
    wxIcon icon;
    PlanOptions options;  // the profile's, as the user changes them
    CExStatic* sourceLabel = nullptr;
    CExStatic* destinationLabel = nullptr;
    wxStaticBitmap* arrowPicture = nullptr;
    int density = ui::kBaseDensity;  // the dots an inch the controls were placed for
    // The least client size the controls were made with, and the density it was made for.
    wxSize leastClient;
    int leastDensity = ui::kBaseDensity;
    PathChoice* destinationList = nullptr;
    PathChoice* sourceList = nullptr;
    int selectedSourceIndex = -1;
    int destinationIndex = -1;
    FileListView listView;
    WindowRuns runs;
    std::vector<std::string> namesOutsideCodePage;
    CExButton* cancelButton = nullptr;
    CExButton* runButton = nullptr;
    CExButton* destinationBrowseButton = nullptr;
    CExButton* settingsButton = nullptr;
    CExButton* sourceBrowseButton = nullptr;
    wxCheckBox* fullPathCheck = nullptr;
    // The rows show how the latest run went, not a plan: the run button plans again first.
    bool listShowsOutcomes = false;
};
