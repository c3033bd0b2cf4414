/*
 * Runs the dialog's naming rows: format, prefix, suffix, digit count and date folders, with an
 * example name kept up to date. Show puts options in and Chosen reads them out; changes by the
 * user arrive through the handlers bound in Make, which refresh the example. A prefix or suffix is
 * checked as it is typed, and the field's good member holds the last accepted text, so Chosen has
 * no refused text to return.
 */
#include "ui/dialogs/NamingControls.h"

#include <algorithm>
#include <cstdio>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "plan/BaseName.h"
#include "plan/NameParts.h"
#include "plan/Texts.h"
#include "ui/controls/ExStatic.h"
#include "ui/toolkit/GrowToText.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

namespace {

constexpr int kFirstFormatId = 1009;

// Why text cannot be a prefix or suffix; empty when it can. A character the code page cannot
// hold is named by its code point, as rows name it.
std::string RefusalOf(const wxString& text) {
    for (const wxUniChar c : text) {
        // Tried one character at a time, so that the reason can name the first that does not
        // convert; code point 233 is written as U+00E9. CheckAffix runs only on text that converts
        // whole.
        if (!ui::ExactlyFromWx(wxString(c))) {
            char point[16];
            std::snprintf(point, sizeof point, "<U+%04X>", static_cast<unsigned>(c.GetValue()));
            return texts::OutsideCodePage(point);
        }
    }
    const auto refusal = CheckAffix(ui::FromWx(text));
    return refusal ? texts::RefusedNamePart(*refusal) : std::string();
}

}  // namespace

NamingControls::NamingControls(wxDialog& dialog, std::function<bool()> keeps)
    : keepsName(std::move(keeps)) {
    Make(dialog);
}

void NamingControls::Make(wxDialog& dialog) {
    const auto at = [&](int x, int y) { return dialog.ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [&](int width, int height) {
        return dialog.ConvertDialogToPixels(wxSize(width, height));
    };
    const int widths[] = {153, 145, 133, 103, 91};
    for (int i = 0; i < kNameFormatCount; ++i) {
        // wxRB_GROUP on the first button alone makes them one group, where setting one clears the
        // others.
        formats[i] = new wxRadioButton(
            &dialog, kFirstFormatId + i, ui::ToWx(ui::texts::NameFormat(i)), at(12, 18 + 12 * i),
            wxSize(size(widths[i], 10).GetWidth(), -1), i == 0 ? wxRB_GROUP : 0);
        ui::GrowToText(*formats[i]);
        formats[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFormat(); });
    }
    const auto field = [&](Field& made, int id, int reasonId, int y) {
        made.edit = new wxTextCtrl(&dialog, id, wxString(), at(82, y), size(92, 14));
        made.reason = new CExStatic(&dialog, reasonId, wxString(), at(178, y + 3), size(140, 8));
        // made refers to the member prefix or suffix, not to a local, so the handler may hold it
        // after Make returns; it also ties the handler to this object's address.
        made.edit->Bind(wxEVT_TEXT, [this, &made](wxCommandEvent&) { OnText(made); });
    };
    field(prefix, 1015, kPrefixReasonId, 102);
    field(suffix, 1016, kSuffixReasonId, 120);
    const wxString counts[] = {"2", "3", "4", "5", "6", "7"};
    digitCount = new wxChoice(&dialog, 1017, at(81, 139), wxSize(size(27, 12).GetWidth(), -1), 6,
                              counts, wxCB_SORT);
    ui::GrowToText(*digitCount);
    digitCount->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // Entry 0 stands for kFewestDigits. Only a pick here or Show changes digits.
        digits = digitCount->GetSelection() + kFewestDigits;
        UpdateExample();
    });
    auto* foldersLabel = new CExStatic(
        &dialog, kFoldersLabelId, ui::ToWx(ui::texts::DateFoldersLabel()), at(7, 80), size(68, 8));
    ui::GrowToText(*foldersLabel);
    wxArrayString folderChoices;
    for (int i = 0; i < kDateFoldersCount; ++i) {
        folderChoices.Add(ui::ToWx(ui::texts::DateFoldersChoice(i)));
    }
    dateFolders = new wxChoice(&dialog, kFoldersId, at(81, 78), wxDefaultSize, folderChoices);
    ui::GrowToText(*dateFolders);
    dateFolders->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateExample(); });
    example = new CExStatic(&dialog, kExampleId, wxString(), at(7, 184), size(300, 8));
}

NameFormat NamingControls::FormatShown() const {
    for (int i = 0; i < kNameFormatCount; ++i) {
        if (formats[i]->GetValue()) {
            return *NameFormatOf(i);
        }
    }
    return NameFormat::Stamp;
}

void NamingControls::Show(const NamingOptions& naming) {
    formats[static_cast<int>(naming.format)]->SetValue(true);
    prefix.good = naming.prefix;
    suffix.good = naming.suffix;
    // ChangeValue sends no text event: the values are good already.
    prefix.edit->ChangeValue(ui::ToWx(naming.prefix));
    suffix.edit->ChangeValue(ui::ToWx(naming.suffix));
    digits = naming.digits;
    dateFolders->SetSelection(static_cast<int>(naming.folders));
    // Comes last, since it builds the example from the values set above; setting a radio button
    // from code sends no event that would do it.
    OnFormat();
}

NamingOptions NamingControls::Chosen() const {
    return {FormatShown(), prefix.good, suffix.good, digits,
            DateFoldersOf(dateFolders->GetSelection()).value_or(DateFolders::None)};
}

void NamingControls::OnText(Field& field) {
    const wxString text = field.edit->GetValue();
    // The good value put back after a refusal: Windows tells of it as a change of its own, which
    // must not take the reason away before the user has read it.
    if (ui::FromWx(text) == field.good) {
        return;
    }
    const std::string reason = RefusalOf(text);
    // An accepted text gives an empty reason, which clears the one shown before.
    field.reason->SetLabel(ui::ToWx(reason));
    ui::GrowToText(*field.reason);
    if (reason.empty()) {
        field.good = ui::FromWx(text);
    } else {
        // The whole change is undone, not just the refused character: a refused paste into a field
        // holding Trip leaves Trip.
        field.edit->ChangeValue(ui::ToWx(field.good));
        field.edit->SetInsertionPointEnd();
    }
    UpdateExample();
}

void NamingControls::OnFormat() {
    const NameFormat format = FormatShown();
    digitCount->Enable(IsNumbered(format));
    // Shows the count this format uses without storing it in digits, so a count picked for one
    // format is still there after a look at another.
    digitCount->SetSelection(DigitsOf(format, digits) - kFewestDigits);
    UpdateExample();
}

int NamingControls::ReasonWidth() const {
    int widest = 0;
    // The faults are listed by hand: one added to NamePartFault counts toward the width only once
    // it is named here.
    for (const NamePartFault fault :
         {NamePartFault::Separator, NamePartFault::Control, NamePartFault::Reserved,
          NamePartFault::LeadingSpace, NamePartFault::TrailingSpace, NamePartFault::TrailingDot,
          NamePartFault::TooLong}) {
        const std::string reason = texts::RefusedNamePart({fault, "W"});
        widest = std::max(widest, prefix.reason->GetTextExtent(ui::ToWx(reason)).GetWidth());
    }
    const std::string outside = texts::OutsideCodePage("<U+00E9>");
    return std::max(widest, prefix.reason->GetTextExtent(ui::ToWx(outside)).GetWidth());
}

void NamingControls::UpdateExample() {
    // keepsName is asked on every call, so the owner need only call this when its box changes.
    example->SetLabel(ui::ToWx(ui::texts::ExampleLine(ExampleName(Chosen(), keepsName()))));
    ui::GrowToText(*example);
}
