#include "ui/VeltraneDlg.h"

#include <memory>

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/statbmp.h>

#include "res/Resources.h"
#include "store/Destinations.h"
#include "sys/Profile.h"
#include "ui/DialogEnd.h"
#include "ui/DialogFont.h"
#include "ui/DialogIds.h"
#include "ui/ExButton.h"
#include "ui/ExStatic.h"
#include "ui/FileDropTarget.h"
#include "ui/FileListBox.h"
#include "ui/GrowToText.h"
#include "ui/PathChoice.h"
#include "ui/ProgressBar.h"
#include "ui/TexturedBackground.h"

namespace {

constexpr const char* kTitle = "Veltrane Version 1.0(フリー版)";

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

}  // namespace

CVeltraneDlg::CVeltraneDlg(wxWindow* parent, const std::vector<std::string>& parameters,
                           sys::Profile& profileStore, CKstDBMgr& tableStore)
    : wxDialog(parent, wxID_ANY, Utf8(kTitle), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMINIMIZE_BOX |
                   wxMAXIMIZE_BOX),
      profile(profileStore),
      store(tableStore),
      model(std::make_unique<ProgressBar>(this), parameters),
      icon(res::ProgramIcon()) {
    ReadOptions();
    OnInitDialog();
}

CVeltraneDlg::~CVeltraneDlg() {
    listView.Detach();
}

void CVeltraneDlg::ReadOptions() {
    keepName = profile.GetProfileInt("CONFIG", "WITHNAME", 0) != 0;
    subfolders = profile.GetProfileInt("CONFIG", "RECURSIVEDIR", 1) != 0;
    fullPath = profile.GetProfileInt("CONFIG", "SHOWFULLPATH", 1) != 0;
}

void CVeltraneDlg::CreateControls() {
    SetFont(ui::MainDialogFont());
    // Layout positions are in dialog units of the window's font.
    const auto place = [this](int x, int y, int width, int height) {
        return std::pair(ConvertDialogToPixels(wxPoint(x, y)),
                         ConvertDialogToPixels(wxSize(width, height)));
    };
    const auto button = [&](int id, const char* text, int x, int y, int width, int height) {
        const auto [position, size] = place(x, y, width, height);
        auto* made = new CExButton(this, id, Utf8(text), position, size);
        made->SetBackgroundBrush(&backgroundBrush);
        ui::GrowToText(*made);
        return made;
    };
    const auto label = [&](int id, const char* text, int x, int y) {
        const auto [position, size] = place(x, y, 56, 9);
        auto* made = new CExStatic(this, id, Utf8(text), position, size);
        ui::GrowToText(*made);
        return made;
    };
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
    sourceLabel = label(ids::kSourceLabel, "コピー元のパス", 6, 6);
    // Only the source label is drawn with its shadow.
    sourceLabel->SetOwnerDrawMode(CExStatic::kSwitchToOwnerDraw);
    sourceLabel->SetTextEffects(CExStatic::kShadow);
    destinationLabel = label(ids::kDestinationLabel, "コピー先のパス", 6, 33);
    auto [arrowPosition, arrowSize] = place(146, 17, 32, 32);
    const wxBitmap arrow = res::ArrowBitmap();
    // The picture control centres nothing: the arrow sits at the top left of its place.
    arrowPicture = new wxStaticBitmap(this, ids::kArrow, arrow, arrowPosition, arrow.GetSize());
    auto [checkPosition, checkSize] = place(289, 38, 122, 10);
    // The toolkit's check mark is taller than the layout's 10 units: the box takes its own height.
    fullPathCheck = new wxCheckBox(this, ids::kFullPath, Utf8("フルパスで表示"), checkPosition,
                                   wxSize(checkSize.GetWidth(), wxDefaultCoord));
    ui::GrowToText(*fullPathCheck);
    // Smaller than its layout, the window would hide the lists under the buttons.
    const wxSize layoutSize = ConvertDialogToPixels(wxSize(417, 283));
    SetClientSize(layoutSize);
    SetMinClientSize(layoutSize);
}

void CVeltraneDlg::CreateContextMenu() {
    contextMenu = std::make_unique<wxMenu>();
    contextMenu->AppendCheckItem(ids::kMenuKeepName, Utf8("元のファイル名を残す"));
    contextMenu->AppendSeparator();
    contextMenu->Append(ids::kMenuRemoveUnselected, Utf8("選択したもの以外をリストから削除する"));
    contextMenu->Append(ids::kMenuRemoveSelected, Utf8("選択したものをリストから削除する"));
    contextMenu->AppendSeparator();
    contextMenu->Append(ids::kMenuSettings, Utf8("設定"));
    contextMenu->AppendSeparator();
    contextMenu->Append(ids::kMenuClose, Utf8("メニューを閉じる(&X)"));
    contextMenu->Check(ids::kMenuKeepName, keepName);
}

void CVeltraneDlg::OnInitDialog() {
    backgroundBitmap = res::PaperTexture();
    backgroundBrush = wxBrush(backgroundBitmap);
    CreateControls();
    ui::UseTexturedBackground(*this, backgroundBrush);
    fullPathCheck->SetValue(fullPath);
    LoadDestinations(model, store);
    AddSystemMenuItem();
    fileList->SetHorizontalExtent(FileListBox::kDefaultHorizontalExtent);
    listView.Attach(*fileList);
    SetIcon(icon);
    CreateContextMenu();
    BindCommands();
    BindMouseAndDrops();
    RefreshPlan(kRebuildBoth);
    runButton->SetFocus();
    CentreOnScreen();
}

void CVeltraneDlg::AddSystemMenuItem() {
#ifdef __WXMSW__
    // Only Windows gives a dialog a window menu; elsewhere About is reached from the settings.
    if (wxMenu* systemMenu = MSWGetSystemMenu()) {
        systemMenu->AppendSeparator();
        systemMenu->Append(ids::kSystemAbout, Utf8("veltrane のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
        Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { OnAbout(); }, ids::kSystemAbout);
    }
#endif
}

void CVeltraneDlg::BindCommands() {
    ui::BindDialogKeys(*this, ids::kRun, ids::kCancel);
    const auto onButton = [this](int id, void (CVeltraneDlg::*handler)()) {
        Bind(
            wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    onButton(ids::kRun, &CVeltraneDlg::OnOK);
    onButton(ids::kCancel, &CVeltraneDlg::OnCancel);
    onButton(ids::kSourceBrowse, &CVeltraneDlg::OnBrowseSource);
    onButton(ids::kDestinationBrowse, &CVeltraneDlg::OnBrowseDestination);
    onButton(ids::kSettings, &CVeltraneDlg::OnSettings);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSourceChosen(); }, ids::kSourceList);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnDestinationChosen(); }, ids::kDestinationList);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnToggleFullPath(); }, ids::kFullPath);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnToggleKeepName(); }, ids::kMenuKeepName);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnRemoveRows(true); }, ids::kMenuRemoveSelected);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnRemoveRows(false); }, ids::kMenuRemoveUnselected);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnSettings(); }, ids::kMenuSettings);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (!event.CanVeto()) {
            // The session is ending the program: what was chosen is still remembered (no box can
            // be answered now).
            SaveDestinations(model, store);
            event.Skip();
            return;
        }
        OnCancel();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayoutControls(GetClientSize());
    });
}

void CVeltraneDlg::BindMouseAndDrops() {
    // The file list never sees the right button: the press opens the menu and leaves the
    // list's selection as it was.
    fileList->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
        OpenContextMenu(*fileList, event.GetPosition());
    });
    Bind(wxEVT_RIGHT_DOWN,
         [this](wxMouseEvent& event) { OpenContextMenu(*this, event.GetPosition()); });
    // The destination label and the arrow take no clicks of their own: a press on them is a
    // press on the window. (The source label notifies, so it keeps its presses.)
    for (wxWindow* passive : std::initializer_list<wxWindow*>{destinationLabel, arrowPicture}) {
        passive->Bind(wxEVT_RIGHT_DOWN, [this, passive](wxMouseEvent& event) {
            OpenContextMenu(*passive, event.GetPosition());
        });
    }
    // The list covers most of the window and has a window of its own: both take drops.
    const auto onDrop = [this](const std::vector<std::string>& paths) { AddDroppedFiles(paths); };
    SetDropTarget(new ui::FileDropTarget(onDrop));
    fileList->SetDropTarget(new ui::FileDropTarget(onDrop));
}
