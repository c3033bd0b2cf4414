/*
 * Builds a small information box with an icon, two lines of text and one button, placed in dialog
 * units. The button, Enter and Escape all end it with kOk, so its result carries no choice.
 */
#include "ui/dialogs/AboutDlg.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "res/Resources.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/DialogFont.h"
#include "ui/toolkit/GrowToText.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ui::ToWx(ui::texts::AboutTitle())) {
    // Dialog units scale with the font, so it is set before the first conversion.
    SetFont(ui::AboutDialogFont());
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int width, int height) {
        return ConvertDialogToPixels(wxSize(width, height));
    };
    new wxStaticBitmap(this, wxID_ANY, wxBitmap(res::ProgramIcon()), at(11, 17));
    const auto line = [&](const std::string& text, int y, int width) {
        auto* made = new wxStaticText(this, wxID_ANY, ui::ToWx(text), at(40, y), size(width, 8),
                                      wxST_NO_AUTORESIZE);
        ui::GrowToText(*made);
    };
    line(ui::texts::AboutVersion(), 10, 119);
    line(ui::texts::AboutDescription(), 25, 165);
    auto* ok = new wxButton(this, kOk, "OK", at(178, 7), size(50, 14));
    ui::WidenToText(*ok);
    ok->SetDefault();
    ok->SetFocus();
    SetAffirmativeId(kOk);
    SetEscapeId(kOk);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ui::EndDialogWith(*this, kOk); }, kOk);
    // As laid out, the button ends at 178 + 50 = 228 units, which leaves a margin of 7.
    SetClientSize(size(235, 66));
    ui::GrowToChildren(*this, size(7, 7).GetWidth());
    // Centring depends on the size, so it comes after the last change to it.
    CentreOnParent();
}
