#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plan/ClockShift.h"
#include "ui/toolkit/TexturedDialog.h"

class CExButton;
class ClockShiftField;
class wxBrush;
class wxCheckBox;
class wxChoice;
class wxRadioButton;

// The settings: whether new names keep the old name, whether source folders are searched with
// their subfolders and whether names come from the time a photo was taken. The naming formats, the
// inserted texts and the digit count are shown but not offered; a clock shift for every file or for
// one camera model the plan met (ClockShiftField). The caller sets the options, runs the dialog,
// and reads them back only when it ends with kOk, which a shift that does not read refuses.
class CConfigDialog : public ui::TexturedDialog {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kAbout = 1035;
    static constexpr int kKeepOldNameId = 1014;
    static constexpr int kRecursiveSearchId = 1029;
    static constexpr int kUseCaptureTimeId = 1036;

    // brush: the paper texture, borrowed from the main window; null for plain colours.
    CConfigDialog(wxWindow* parent, const wxBrush* brush);
    ~CConfigDialog() override;

    // Puts the members into the controls; the toolkit calls it as the dialog opens.
    void InitControls();

    int digitCountIndex = 5;
    int recursiveSearch = 1;
    int keepOldName = 0;
    int useCaptureTime = 0;                 // shown disabled when this build reads no capture times
    ClockShifts shifts;                     // for every file and for camera models
    std::vector<std::string> cameraModels;  // the plan's, whose shifts are offered
    std::map<std::string, std::int64_t, std::less<>> rememberedShifts;  // by camera model

private:
    void CreateControls();
    void BindCommands();
    void OnOk();

    const wxBrush* backgroundBrush;
    CExButton* okButton = nullptr;
    CExButton* cancelButton = nullptr;
    CExButton* aboutButton = nullptr;
    wxRadioButton* firstFormat = nullptr;
    wxCheckBox* keepOldNameCheck = nullptr;
    wxChoice* digitCount = nullptr;
    wxCheckBox* recursiveSearchCheck = nullptr;
    wxCheckBox* useCaptureTimeCheck = nullptr;
    std::unique_ptr<ClockShiftField> clockShift;
};
