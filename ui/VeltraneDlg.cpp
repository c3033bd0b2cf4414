/*
 * Builds the main window and connects its buttons and close box to OnOK and OnCancel. The
 * constructor reads the options first, because OnInitDialog shows one of them in a check box and
 * its first RefreshPlan uses all three. OnInitDialog then creates the controls, loads the
 * destinations into the model and attaches the list view before it asks for the plan.
 */
#include "ui/VeltraneDlg.h"

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "res/Resources.h"
#include "store/Destinations.h"
#include "ui/DialogFont.h"
#include "ui/DialogIds.h"
#include "ui/FileListBox.h"
#include "ui/PathChoice.h"
#include "ui/Profile.h"
#include "ui/ProgressBar.h"

namespace {

constexpr const char* kTitle = "Veltrane Version 1.0(フリー版)";

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CVeltraneDlg::CVeltraneDlg(wxWindow* parent, const std::vector<std::string>& parameters,
                           Profile& profileStore, CKstDBMgr& tableStore)
    : wxDialog(parent, wxID_ANY, Utf8(kTitle), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMINIMIZE_BOX |
                   wxMAXIMIZE_BOX),
      profile(profileStore),
      store(tableStore),
      model(std::make_unique<ProgressBar>(), parameters),
      icon(res::ProgramIcon()) {
    ReadOptions();
    OnInitDialog();
}

CVeltraneDlg::~CVeltraneDlg() {
    // The list control is a child window, which the base class destroys after this body and after
    // the members, so the view lets go of it while it still exists.
    listView.Detach();
}

void CVeltraneDlg::ReadOptions() {
    // The last argument is the value for a missing entry: names are not kept by default, while
    // subfolders and full paths are on. A stored number other than 0 counts as on.
    keepName = profile.GetProfileInt("CONFIG", "WITHNAME", 0) != 0;
    subfolders = profile.GetProfileInt("CONFIG", "RECURSIVEDIR", 1) != 0;
    fullPath = profile.GetProfileInt("CONFIG", "SHOWFULLPATH", 1) != 0;
}

void CVeltraneDlg::CreateControls() {
    // The font comes before the first conversion and the first child: a later change would leave
    // the controls placed for the old font.
    SetFont(ui::MainDialogFont());
    // Layout positions are in dialog units of the window's font.
    const auto place = [this](int x, int y, int width, int height) {
        // Four horizontal units make one average character width and eight vertical units one
        // character height. With characters of 8 by 16 pixels, the run button at (363, 3), 48 by
        // 31 units, lands at (726, 6) and measures 96 by 62.
        return std::pair(ConvertDialogToPixels(wxPoint(x, y)),
                         ConvertDialogToPixels(wxSize(width, height)));
    };
    const auto button = [&](int id, const char* text, int x, int y, int width, int height) {
        const auto [position, size] = place(x, y, width, height);
        return new wxButton(this, id, Utf8(text), position, size);
    };
    // Tab visits the controls in the order they are created here. The window owns them and deletes
    // them, so the pointers kept need no delete.
    runButton = button(ids::kRun, "実行", 363, 3, 48, 31);
    cancelButton = button(ids::kCancel, "ｷｬﾝｾﾙ", 320, 3, 40, 31);
    auto [sourcePosition, sourceSize] = place(63, 4, 187, 14);
    sourceList = new PathChoice(this, ids::kSourceList, sourcePosition, sourceSize);
    sourceBrowseButton = button(ids::kSourceBrowse, "参照", 250, 4, 32, 14);
    auto [destinationPosition, destinationSize] = place(63, 31, 187, 14);
    destinationList =
        new PathChoice(this, ids::kDestinationList, destinationPosition, destinationSize);
    destinationBrowseButton = button(ids::kDestinationBrowse, "参照", 250, 31, 31, 14);
    settingsButton = button(ids::kSettings, "設定", 287, 3, 28, 31);
    auto [listPosition, listSize] = place(6, 52, 405, 225);
    fileList = new FileListBox(this, ids::kFileList, listPosition, listSize);
    auto [sourceLabelPosition, sourceLabelSize] = place(6, 6, 56, 9);
    sourceLabel = new wxStaticText(this, ids::kSourceLabel, Utf8("コピー元のパス"),
                                   sourceLabelPosition, sourceLabelSize);
    auto [destinationLabelPosition, destinationLabelSize] = place(6, 33, 56, 9);
    destinationLabel = new wxStaticText(this, ids::kDestinationLabel, Utf8("コピー先のパス"),
                                        destinationLabelPosition, destinationLabelSize);
    auto [arrowPosition, arrowSize] = place(146, 17, 32, 32);
    const wxBitmap arrow = res::ArrowBitmap();
    // The picture control centres nothing: the arrow sits at the top left of its place.
    new wxStaticBitmap(this, ids::kArrow, arrow, arrowPosition, arrow.GetSize());
    auto [checkPosition, checkSize] = place(289, 38, 122, 10);
    // The toolkit's check mark is taller than the layout's 10 units: the box takes its own height.
    fullPathCheck = new wxCheckBox(this, ids::kFullPath, Utf8("フルパスで表示"), checkPosition,
                                   wxSize(checkSize.GetWidth(), wxDefaultCoord));
    // The list ends at 6 + 405 = 411 across and 52 + 225 = 277 down, so this client area leaves a
    // margin of 6 units on both sides.
    SetClientSize(ConvertDialogToPixels(wxSize(417, 283)));
}

void CVeltraneDlg::OnInitDialog() {
    CreateControls();
    fullPathCheck->SetValue(fullPath);
    LoadDestinations(model, store);
    fileList->SetHorizontalExtent(FileListBox::kDefaultHorizontalExtent);
    listView.Attach(*fileList);
    SetIcon(icon);
    DragAcceptFiles(true);
    BindCommands();
    // The source list is still empty here, so there is no chosen item to keep and both lists are
    // built.
    RefreshPlan(kRebuildBoth);
    runButton->SetDefault();
    runButton->SetFocus();
    CentreOnScreen();
}

void CVeltraneDlg::BindCommands() {
    SetAffirmativeId(ids::kRun);
    // Escape then acts as a click of the cancel button and ends in OnCancel too.
    SetEscapeId(ids::kCancel);
    // The event is not skipped, so wxDialog's own handling of the affirmative button does not also
    // close the window.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, ids::kRun);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, ids::kCancel);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be refused goes on to the toolkit's own handling.
        if (!event.CanVeto()) {
            event.Skip();
            return;
        }
        OnCancel();
    });
}

void CVeltraneDlg::CloseWith(int result) {
    // EndModal may be called only during a modal run. Otherwise the result is stored and the
    // window hidden, not destroyed.
    if (IsModal()) {
        EndModal(result);
        return;
    }
    SetReturnCode(result);
    Hide();
}
