/*
 * Shows modal boxes, dialogs and menus through wx, behind one pointer that decides who answers.
 * Prompter() reads that pointer at each call; ScopedPrompter swaps it and puts the old value back,
 * so nested scopes must end in the reverse order of their making. The pointer is plain shared
 * state without a lock.
 */
#include "ui/toolkit/Prompter.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "ui/toolkit/BoxText.h"
#include "ui/toolkit/WxText.h"

namespace ui {
namespace {

long StyleOf(Buttons buttons, Icon icon) {
    // Centred on its parent: without wxCENTRE Windows puts the box at the window's corner.
    long style = wxCENTRE | (icon == Icon::Question ? wxICON_QUESTION : wxICON_INFORMATION);
    switch (buttons) {
        case Buttons::Ok:
            return style | wxOK;
        case Buttons::OkCancel:
            return style | wxOK | wxCANCEL;
        case Buttons::YesNo:
            return style | wxYES_NO;
    }
    // Reached only by a value outside the enumeration, since each named one returns above.
    return style | wxOK;
}

Answer AnswerOf(int result) {
    switch (result) {
        case wxID_CANCEL:
            return Answer::Cancel;
        case wxID_YES:
            return Answer::Yes;
        case wxID_NO:
            return Answer::No;
        // wxID_OK lands here, as does any other result without a case above.
        default:
            return Answer::Ok;
    }
}

class WindowSystemPrompter final : public IPrompter {
public:
    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override {
        // Without an application object there is no top window to ask for, and the box is given no
        // parent.
        wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
        wxMessageDialog box(parent, BoxText(text), kApplicationName, StyleOf(buttons, icon));
        return AnswerOf(box.ShowModal());
    }

    std::string ChooseFolder(wxWindow* owner, const std::string& title,
                             const std::string& startFolder) override {
        wxDirDialog chooser(owner, ToWx(title), ToWx(startFolder),
                            wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        if (chooser.ShowModal() != wxID_OK) {
            return {};
        }
        return FromWx(chooser.GetPath());
    }

    int ShowModal(wxDialog& dialog) override { return dialog.ShowModal(); }

    int PopupMenu(wxWindow& owner, wxMenu& menu, const wxPoint& position) override {
        return owner.GetPopupMenuSelectionFromUser(menu, position);
    }
};

WindowSystemPrompter windowSystemPrompter;
IPrompter* current = &windowSystemPrompter;

}  // namespace

IPrompter& Prompter() {
    return *current;
}

// Borrows prompter, which must outlive this object: the pointer keeps its address, not a copy.
ScopedPrompter::ScopedPrompter(IPrompter& prompter) : previous(current) {
    current = &prompter;
}

ScopedPrompter::~ScopedPrompter() {
    current = previous;
}

}  // namespace ui
