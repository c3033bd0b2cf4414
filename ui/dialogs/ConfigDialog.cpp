#include "ui/dialogs/ConfigDialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "plan/FileTime.h"
#include "sys/Translation.h"
#include "ui/controls/ExButton.h"
#include "ui/controls/ExStatic.h"
#include "ui/controls/TexturedBackground.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/ClockShiftField.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/GrowToText.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

namespace {

// A check value as a two-state box shows it: anything but 1 or 2 is unchecked.
bool Checked(int value) {
    return value == 1 || value == 2;
}

}  // namespace

CConfigDialog::CConfigDialog(wxWindow* parent, const wxBrush* brush)
    : TexturedDialog(parent, wxID_ANY, ui::ToWx(ui::texts::SettingsTitle())),
      backgroundBrush(brush) {
    SetTexture(brush);
    CreateControls();
    if (backgroundBrush != nullptr) {
        ui::UseTexturedBackground(*this, *backgroundBrush);
    }
    BindCommands();
    // The layout's 191 units grow by a line for the capture-time box and by two for the clock
    // shift, above the buttons.
    SetClientSize(ConvertDialogToPixels(wxSize(181, 235)));
    ui::GrowToChildren(*this, ConvertDialogToPixels(wxSize(7, 7)).GetWidth());
    CentreOnParent();
}

CConfigDialog::~CConfigDialog() = default;

void CConfigDialog::CreateControls() {
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int width, int height) {
        return ConvertDialogToPixels(wxSize(width, height));
    };
    // The toolkit's check marks are taller than the layout's 10 units: they take their own height.
    const auto boxSize = [&](int width) { return wxSize(size(width, 10).GetWidth(), -1); };
    const auto button = [&](int id, const std::string& text, int x) {
        auto* made = new CExButton(this, id, ui::ToWx(text), at(x, 214), size(50, 14));
        made->SetBackgroundBrush(backgroundBrush);
        ui::GrowToText(*made);
        return made;
    };
    const auto radio = [&](int id, const std::string& text, int y, int width, long style) {
        auto* made = new wxRadioButton(this, id, ui::ToWx(text), at(12, y), boxSize(width), style);
        made->Enable(style == wxRB_GROUP);
        ui::GrowToText(*made);
        return made;
    };
    const auto label = [&](int id, const std::string& text, int x, int y, int width, bool enabled) {
        auto* made = new CExStatic(this, id, ui::ToWx(text), at(x, y), size(width, 8));
        made->Enable(enabled);
        ui::GrowToText(*made);
    };
    const auto edit = [&](int id, int y) {
        auto* made = new wxTextCtrl(this, id, wxString(), at(82, y), size(92, 14));
        made->Enable(false);
    };
    okButton = button(kOk, ui::texts::Settings(), 124);
    cancelButton = button(kCancel, ui::texts::CancelWord(), 7);
    // The layout's hidden group box around the formats shows nothing and is left out.
    firstFormat = radio(1009, ui::texts::NameFormat(0), 18, 153, wxRB_GROUP);
    radio(1010, ui::texts::NameFormat(1), 30, 145, 0);
    radio(1011, ui::texts::NameFormat(2), 42, 133, 0);
    radio(1012, ui::texts::NameFormat(3), 54, 103, 0);
    radio(1013, ui::texts::NameFormat(4), 66, 91, 0);
    keepOldNameCheck = new wxCheckBox(this, kKeepOldNameId, ui::ToWx(ui::texts::KeepOldName()),
                                      at(7, 90), boxSize(114));
    ui::GrowToText(*keepOldNameCheck);
    label(1019, ui::texts::PrefixLabel(), 7, 105, 68, false);
    label(1021, ui::texts::SuffixLabel(), 7, 122, 68, false);
    edit(1015, 102);
    edit(1016, 120);
    const wxString digits[] = {"2", "3", "4", "5", "6", "7"};
    digitCount = new wxChoice(this, 1017, at(81, 139), wxSize(size(27, 12).GetWidth(), -1), 6,
                              digits, wxCB_SORT);
    digitCount->Enable(false);
    ui::GrowToText(*digitCount);
    label(1022, ui::texts::DigitsLabel(), 7, 140, 40, false);
    label(1020, ui::texts::FormatLabel(), 7, 7, 52, true);
    recursiveSearchCheck = new wxCheckBox(
        this, kRecursiveSearchId, ui::ToWx(ui::texts::RecursiveSearch()), at(7, 156), boxSize(117));
    ui::GrowToText(*recursiveSearchCheck);
    useCaptureTimeCheck = new wxCheckBox(
        this, kUseCaptureTimeId, ui::ToWx(ui::texts::UseCaptureTime()), at(7, 170), boxSize(117));
    useCaptureTimeCheck->Enable(CaptureTimeAvailable());
    ui::GrowToText(*useCaptureTimeCheck);
    clockShift = std::make_unique<ClockShiftField>(*this, 184);
    aboutButton = button(kAbout, ui::texts::AboutButton(), 65);
}

void CConfigDialog::BindCommands() {
    ui::BindDialogKeys(*this, kOk, kCancel);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { InitControls(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, kOk);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ui::EndDialogWith(*this, kCancel); }, kCancel);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            CAboutDlg about(this);
            ui::Prompter().ShowModal(about);
        },
        kAbout);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { ui::EndDialogWith(*this, kCancel); });
}

void CConfigDialog::InitControls() {
    digitCount->SetSelection(digitCountIndex >= 0 && digitCountIndex < 6 ? digitCountIndex
                                                                         : wxNOT_FOUND);
    recursiveSearchCheck->SetValue(Checked(recursiveSearch));
    keepOldNameCheck->SetValue(Checked(keepOldName));
    useCaptureTimeCheck->SetValue(Checked(useCaptureTime) && CaptureTimeAvailable());
    firstFormat->SetValue(true);
    clockShift->Fill(shifts, cameraModels, rememberedShifts);
}

void CConfigDialog::OnOk() {
    std::string notRead;
    const auto read = clockShift->Read(notRead);
    if (!read) {
        ui::Prompter().MessageBox(sys::FillIn(ui::texts::ShiftNotRead(), {notRead}),
                                  ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    shifts = *read;
    digitCountIndex = digitCount->GetSelection();
    recursiveSearch = recursiveSearchCheck->GetValue() ? 1 : 0;
    keepOldName = keepOldNameCheck->GetValue() ? 1 : 0;
    useCaptureTime = useCaptureTimeCheck->GetValue() ? 1 : 0;
    ui::EndDialogWith(*this, kOk);
}
