#include "ui/AboutDlg.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "res/Resources.h"
#include "ui/DialogEnd.h"
#include "ui/DialogFont.h"
#include "ui/GrowToText.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, Utf8("Veltraneのﾊﾞｰｼﾞｮﾝ情報")) {
    SetFont(ui::AboutDialogFont());
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int width, int height) {
        return ConvertDialogToPixels(wxSize(width, height));
    };
    new wxStaticBitmap(this, wxID_ANY, wxBitmap(res::ProgramIcon()), at(11, 17));
    const auto line = [&](const char* text, int y, int width) {
        auto* made = new wxStaticText(this, wxID_ANY, Utf8(text), at(40, y), size(width, 8),
                                      wxST_NO_AUTORESIZE);
        ui::GrowToText(*made);
    };
    line("Veltrane Version 1.0 (フリー版)", 10, 119);
    line("写真などのファイルに更新日時から名前を付けます", 25, 165);
    auto* ok = new wxButton(this, kOk, "OK", at(178, 7), size(50, 14));
    ui::WidenToText(*ok);
    ok->SetDefault();
    ok->SetFocus();
    SetAffirmativeId(kOk);
    SetEscapeId(kOk);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ui::EndDialogWith(*this, kOk); }, kOk);
    SetClientSize(size(235, 66));
    ui::GrowToChildren(*this, size(7, 7).GetWidth());
    CentreOnParent();
}
