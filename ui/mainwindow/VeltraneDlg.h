#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dialog.h>
#include <wx/icon.h>

#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/PlanOptions.h"
#include "ui/controls/ListBoxViewWin32.h"

class CExButton;
class CExStatic;
class CKstDBMgr;
class FileListBox;
class PathChoice;
class wxCheckBox;
class wxMenu;
class wxStaticBitmap;
struct DestinationChoice;
struct UndoReport;
namespace sys {
class Profile;
}

// The program's main window: the source and destination lists, the plan as a list of rows,
// the run and cancel buttons, the commands that change sources, destination and options. It
// owns the plan model and the paper texture; the profile and the table store are the
// application's and only lent to it.
class CVeltraneDlg : public wxDialog {
public:
    enum RefreshMode { kRebuildBoth = 0, kKeepSources = 1 };

    CVeltraneDlg(wxWindow* parent, const std::vector<std::string>& parameters,
                 sys::Profile& profile, CKstDBMgr& store);
    ~CVeltraneDlg() override;

    // Fills the two lists from the model, decides between copying and renaming in place, and
    // rebuilds the plan.
    void RefreshPlan(int mode);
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

    PlanModel& Model() { return model; }
    ListBoxViewWin32& ListView() { return listView; }
    FileListBox& FileList() { return *fileList; }
    PathChoice& SourceList() { return *sourceList; }
    PathChoice& DestinationList() { return *destinationList; }
    wxMenu& ContextMenu() { return *contextMenu; }
    const wxBrush& BackgroundBrush() const { return backgroundBrush; }
    bool KeepName() const { return keepName; }
    bool Subfolders() const { return subfolders; }
    bool FullPath() const { return fullPath; }

#ifdef __WXMSW__
    // The texture for Windows' own controls on the dialog (check boxes, labels), aligned with the
    // dialog's: a Windows child window is opaque and asks its parent what to erase itself with.
    WXHBRUSH MSWGetCustomBgBrush() override;
    // Gives the program's icon when the system asks what to show while a minimised window is
    // dragged: a dialog otherwise has none.
    WXLRESULT MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) override;
#endif

private:
    void ReadOptions();
    PlanOptions CurrentPlanOptions() const;
    // Builds the first plan on a thread of its own, so that the window and its controls are made
    // meanwhile instead of before it. Nothing may touch the model until the plan has been taken.
    std::future<MemoryListView> StartFirstPlan();
    void CreateControls();
    // Takes the size and place the window had when it last closed, from the profile; a window
    // without them, or whose place is on no display now, is centred.
    void RestorePlacement();
    void SavePlacement();
    // Moves the lists right of labels that grew past the lists' place.
    void MakeRoomForLabels();
    // Moves the buttons of the top row left where a text grown past its place (a denser
    // screen, another language) would run them under their right neighbours; the lists end at
    // the browse buttons moved. Returns how many pixels the lists lost.
    int KeepTopRowApart();
    void CreateContextMenu();
    void OnInitDialog(const DestinationChoice& choice, std::future<MemoryListView> firstPlan);
    // Shows the lists of choice and takes its copy mode.
    void ShowChoice(const DestinationChoice& choice, bool rebuildSources);
    // Adds the rows of the names outside the code page and draws the list.
    void ShowPlan();
    void BindCommands();
    void BindMouseAndDrops();
    void AddSystemMenuItem();
    std::string SourceFolderFor(int mode);
    // Where a browse button's folder chooser opens; empty when there is no folder to start at.
    std::string BrowseStart(bool forDestination) const;
    // Reads the source list's selection into the selected source index; the item's text, or
    // nothing when no source item is selected.
    std::optional<std::string> SelectedSourceFolder();
    void WriteOption(const char* key, bool on);
    // Saves the remembered destinations; a save that fails is reported in a message box.
    void SaveRemembered();
    void RedrawAll();
    // Takes back the run of journal; what could not be restored is named in a message box.
    UndoReport TakeBack(const std::string& journal);
    // At start-up: offers to take back a run whose process was killed before it ended.
    void AskAboutUnfinishedRun();

    sys::Profile& profile;
    CKstDBMgr& store;
    PlanModel model;
    wxBitmap backgroundBitmap;
    wxBrush backgroundBrush;
    std::unique_ptr<wxMenu> contextMenu;
    FileListBox* fileList = nullptr;
    wxIcon icon;
    bool keepName = false;
    CExStatic* sourceLabel = nullptr;
    CExStatic* destinationLabel = nullptr;
    wxStaticBitmap* arrowPicture = nullptr;
    PathChoice* destinationList = nullptr;
    PathChoice* sourceList = nullptr;
    int selectedSourceIndex = -1;
    int destinationIndex = -1;
    ListBoxViewWin32 listView;
    bool subfolders = true;
    bool fullPath = true;
    bool captureTime = false;  // names come from the time a photo was taken
    std::vector<std::string> namesOutsideCodePage;
    bool pairs = true;  // sidecars and RAW+JPEG pairs take their photo's name; no control
    VideoTime videoTime = VideoTime::Utc;  // how a video's header time is read; no control
    CExButton* cancelButton = nullptr;
    CExButton* runButton = nullptr;
    CExButton* destinationBrowseButton = nullptr;
    CExButton* settingsButton = nullptr;
    CExButton* sourceBrowseButton = nullptr;
    wxCheckBox* fullPathCheck = nullptr;
    std::string runJournal;  // the journal of this window's latest run; empty when none
    // The rows show how the latest run went, not a plan: the run button plans again first.
    bool listShowsOutcomes = false;
};
