#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/icon.h>

#include "plan/PlanModel.h"
#include "ui/ListBoxViewWin32.h"

class CKstDBMgr;
class FileListBox;
class PathChoice;
class Profile;
class wxButton;
class wxCheckBox;
class wxStaticText;

// The program's main window: the source and destination lists, the plan as a list of rows,
// the run and cancel buttons. It owns the plan model; the profile and the table store are the
// application's and only lent to it.
class CVeltraneDlg : public wxDialog {
public:
    enum RefreshMode { kRebuildBoth = 0, kKeepSources = 1 };

    CVeltraneDlg(wxWindow* parent, const std::vector<std::string>& parameters, Profile& profile,
                 CKstDBMgr& store);
    ~CVeltraneDlg() override;

    // Fills the two lists from the model, decides between copying and renaming in place, and
    // rebuilds the plan.
    void RefreshPlan(int mode);
    // The run button: carries the plan out, reports the counts, offers to take renames back.
    void OnOK();
    // Saves the remembered destinations and closes.
    void OnCancel();

    PlanModel& Model() { return model; }
    ListBoxViewWin32& ListView() { return listView; }
    FileListBox& FileList() { return *fileList; }
    PathChoice& SourceList() { return *sourceList; }
    PathChoice& DestinationList() { return *destinationList; }
    bool KeepName() const { return keepName; }
    bool Subfolders() const { return subfolders; }
    bool FullPath() const { return fullPath; }

private:
    void ReadOptions();
    void CreateControls();
    void OnInitDialog();
    void BindCommands();
    // Ends the window with result, modal or not.
    void CloseWith(int result);
    std::string SourceFolderFor(int mode);

    Profile& profile;
    CKstDBMgr& store;
    PlanModel model;
    FileListBox* fileList = nullptr;
    wxIcon icon;
    bool keepName = false;
    wxStaticText* sourceLabel = nullptr;
    wxStaticText* destinationLabel = nullptr;
    PathChoice* destinationList = nullptr;
    PathChoice* sourceList = nullptr;
    int selectedSourceIndex = -1;
    int destinationIndex = -1;
    ListBoxViewWin32 listView;
    bool subfolders = true;
    bool fullPath = true;
    wxButton* cancelButton = nullptr;
    wxButton* runButton = nullptr;
    wxButton* destinationBrowseButton = nullptr;
    wxButton* settingsButton = nullptr;
    wxButton* sourceBrowseButton = nullptr;
    wxCheckBox* fullPathCheck = nullptr;
};
