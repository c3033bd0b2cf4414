/*
 * Shows the settings for editing and hands them back through the dialog's public members. The
 * constructor makes and places the controls; the members reach them in InitControls, when the
 * dialog opens, so a caller sets them between construction and showing. OnOk writes the controls
 * back to the members, and only once the clock shifts parse; Cancel and closing the window leave
 * the members as they were. The naming rows and the clock shift are run by NamingControls and
 * ClockShiftField, whose controls LayOut finds by id.
 */
#include "ui/dialogs/ConfigDialog.h"

#include <wx/checkbox.h>

#include <algorithm>
#include <vector>

#include "plan/FileTime.h"
#include "sys/Translation.h"
#include "ui/controls/ExButton.h"
#include "ui/controls/ExStatic.h"
#include "ui/controls/TexturedBackground.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/ClockShiftField.h"
#include "ui/dialogs/NamingControls.h"
#include "ui/dialogs/RowLayout.h"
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
    // Needs the controls made: it looks them up by id and uses what it finds without a null check.
    LayOut();
    CentreOnParent();
}

// The layout's order from top to bottom, with a line for the capture-time box, two for the clock
// shift and one for the example above the buttons, placed by the controls' own sizes: a larger font
// or a longer translation moves what follows. The fields leave room beside them for a refusal's
// reason.
void CConfigDialog::LayOut() {
    // By id through the static finder: windows.h makes FindWindow a macro on Windows.
    const auto find = [this](int id) { return wxWindow::FindWindowById(id, this); };
    const int line = find(1020)->GetSize().GetHeight();
    std::vector<LayoutRow> rows = {{{find(1020)}}};
    for (int id = 1009; id <= 1013; ++id) {
        rows.push_back({{find(id)}, false, line});
    }
    rows.push_back({{find(NamingControls::kFoldersLabelId), find(NamingControls::kFoldersId)},
                    true,
                    0,
                    line / 2});
    rows.push_back({{keepOldNameCheck}});
    rows.push_back({{find(1019), find(1015), find(NamingControls::kPrefixReasonId)}, true});
    rows.push_back({{find(1021), find(1016), find(NamingControls::kSuffixReasonId)}, true});
    rows.push_back({{find(1022), find(1017)}, true});
    rows.push_back({{recursiveSearchCheck}});
    rows.push_back({{useCaptureTimeCheck}});
    rows.push_back({{find(ClockShiftField::kLabelId), find(ClockShiftField::kTargetId),
                     find(ClockShiftField::kShiftId)},
                    true});
    rows.push_back({{find(ClockShiftField::kExampleId)}, false, 0, 0, true});
    rows.push_back({{find(NamingControls::kExampleId)}});
    rows.push_back({{cancelButton, aboutButton, okButton}, false, 0, line / 2});
    // Both follow the text height: a line of 16 pixels gives a margin of 12 and a gap of 4, and
    // the gap does not go below 2.
    const int margin = line * 3 / 4;
    const int gap = std::max(2, line / 4);
    LayOutRows(*this, rows, margin, gap, 0);
    // Room for the widest refusal beside the prefix field, kept free from the start because a
    // refusal does not lay the dialog out again. With the field ending at 200, a gap of 4, a
    // reason of 150 and a margin of 12 this is 370: a client area 340 wide grows to 370, one 400
    // wide stays.
    const int reasonsEnd =
        find(1015)->GetRect().GetRight() + 2 * gap + namingControls->ReasonWidth() + margin;
    SetClientSize(std::max(GetClientSize().GetWidth(), reasonsEnd), GetClientSize().GetHeight());
}

// Defaulted here, where ClockShiftField is a complete type: the unique_ptr to it cannot be
// destroyed from the header's forward declaration.
CConfigDialog::~CConfigDialog() = default;

void CConfigDialog::CreateControls() {
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int width, int height) {
        return ConvertDialogToPixels(wxSize(width, height));
    };
    // The toolkit's check marks are taller than the layout's 10 units: they take their own height.
    const auto boxSize = [&](int width) { return wxSize(size(width, 10).GetWidth(), -1); };
    const auto button = [&](int id, const std::string& text, int x) {
        auto* made = new CExButton(this, id, ui::ToWx(text), at(x, 198), size(50, 14));
        made->SetBackgroundBrush(backgroundBrush);
        ui::GrowToText(*made);
        return made;
    };
    const auto label = [&](int id, const std::string& text, int x, int y, int width, bool enabled) {
        auto* made = new CExStatic(this, id, ui::ToWx(text), at(x, y), size(width, 8));
        made->Enable(enabled);
        ui::GrowToText(*made);
    };
    okButton = button(kOk, ui::texts::Settings(), 124);
    cancelButton = button(kCancel, ui::texts::CancelWord(), 7);
    // The layout's hidden group box around the formats shows nothing and is left out.
    namingControls = std::make_unique<NamingControls>(
        *this, [this] { return keepOldNameCheck != nullptr && keepOldNameCheck->GetValue(); });
    // namingControls exists before this box, so the callback it was given tests the pointer for
    // null and until then answers that the old name is not kept.
    keepOldNameCheck = new wxCheckBox(this, kKeepOldNameId, ui::ToWx(ui::texts::KeepOldName()),
                                      at(7, 90), boxSize(114));
    ui::GrowToText(*keepOldNameCheck);
    // The example name depends on this box, which NamingControls can read through its callback but
    // does not watch.
    keepOldNameCheck->Bind(wxEVT_CHECKBOX,
                           [this](wxCommandEvent&) { namingControls->UpdateExample(); });
    label(1019, ui::texts::PrefixLabel(), 7, 105, 68, true);
    label(1021, ui::texts::SuffixLabel(), 7, 122, 68, true);
    label(1022, ui::texts::DigitsLabel(), 7, 140, 40, true);
    label(1020, ui::texts::FormatLabel(), 7, 7, 52, true);
    recursiveSearchCheck = new wxCheckBox(
        this, kRecursiveSearchId, ui::ToWx(ui::texts::RecursiveSearch()), at(7, 156), boxSize(117));
    ui::GrowToText(*recursiveSearchCheck);
    useCaptureTimeCheck = new wxCheckBox(
        this, kUseCaptureTimeId, ui::ToWx(ui::texts::UseCaptureTime()), at(7, 170), boxSize(117));
    // Without capture times InitControls also leaves the box unchecked, so OK returns
    // useCaptureTime as 0 even if it came in as 1.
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
    recursiveSearchCheck->SetValue(Checked(recursiveSearch));
    keepOldNameCheck->SetValue(Checked(keepOldName));
    useCaptureTimeCheck->SetValue(Checked(useCaptureTime) && CaptureTimeAvailable());
    // Must follow the setting of keepOldNameCheck: Show ends by building the example, which reads
    // that box, and SetValue sends no event that would refresh it later.
    namingControls->Show(naming);
    clockShift->Fill(shifts, cameraModels, rememberedShifts);
    // Laid out again, since Fill may have widened the choice for a model's name and Show has set a
    // new example text.
    LayOut();
}

void CConfigDialog::OnOk() {
    std::string notRead;
    const auto read = clockShift->Read(notRead);
    // Nothing has been written to the members yet, so a refused shift keeps the dialog open with
    // all of them unchanged.
    if (!read) {
        ui::Prompter().MessageBox(sys::FillIn(ui::texts::ShiftNotRead(), {notRead}),
                                  ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    shifts = *read;
    // Needs no check of its own: NamingControls keeps the last prefix and suffix it accepted.
    naming = namingControls->Chosen();
    recursiveSearch = recursiveSearchCheck->GetValue() ? 1 : 0;
    keepOldName = keepOldNameCheck->GetValue() ? 1 : 0;
    useCaptureTime = useCaptureTimeCheck->GetValue() ? 1 : 0;
    ui::EndDialogWith(*this, kOk);
}
