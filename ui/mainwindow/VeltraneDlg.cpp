#include "ui/mainwindow/VeltraneDlg.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

#include "plan/ProfileOptions.h"
#include "res/Resources.h"
#include "store/Destinations.h"
#include "sys/Profile.h"
#include "ui/controls/ExButton.h"
#include "ui/controls/ExStatic.h"
#include "ui/controls/FileListBox.h"
#include "ui/controls/PathChoice.h"
#include "ui/controls/TexturedBackground.h"
#include "ui/dialogs/ProgressBar.h"
#include "ui/mainwindow/DialogIds.h"
#include "ui/mainwindow/FileDropTarget.h"
#include "ui/toolkit/BusyCursor.h"
#include "ui/toolkit/DialogEnd.h"
#include "ui/toolkit/DialogFont.h"
#include "ui/toolkit/DisplayDensity.h"
#include "ui/toolkit/FocusKeeper.h"
#include "ui/toolkit/GrowToText.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

CVeltraneDlg::CVeltraneDlg(wxWindow* parent, const std::vector<std::string>& parameters,
                           sys::Profile& profileStore, CKstDBMgr& tableStore)
    : profile(profileStore),
      store(tableStore),
      progressBar(std::make_unique<ProgressBar>(this)),
      icon(res::ProgramIcon()),
      runs(model, listView, *progressBar) {
    options = ReadPlanOptions(profile);
    Opening opening = StartPlanning(parameters);
    // The window is made only once the plan has started, which needs none of it.
    Create(parent, wxID_ANY, ui::ToWx(ui::texts::WindowTitle()), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMINIMIZE_BOX |
               wxMAXIMIZE_BOX);
    OnInitDialog(opening);
}

CVeltraneDlg::~CVeltraneDlg() {
    listView.Detach();
}

CVeltraneDlg::Opening CVeltraneDlg::StartPlanning(const std::vector<std::string>& sources) {
    PlanModel seed(sources);
    LoadDestinations(seed, store);
    return {StartFirstPlan(std::move(seed), Request(kRebuildBoth, {}))};
}

namespace {

// How long the window waits for its first plan before it shows itself without it: a moment,
// so that an ordinary folder opens with its plan at once, and a long one with a window.
constexpr auto kFirstPlanPatience = std::chrono::milliseconds(400);
constexpr int kFirstPlanLookInterval = 100;  // milliseconds

// Whether plan is made within the patience of the window.
bool ReadyInAMoment(const PlanAhead& plan) {
    const auto deadline = std::chrono::steady_clock::now() + kFirstPlanPatience;
    while (!plan.Ready() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return plan.Ready();
}

}  // namespace

void CVeltraneDlg::AwaitFirstPlan(Opening opening) {
    pendingOpening = std::move(opening);
    EnableCommands(false);
    planningCursor = std::make_unique<ui::BusyCursor>();
    firstPlanTimer.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { CheckFirstPlan(); }, firstPlanTimer.GetId());
    firstPlanTimer.Start(kFirstPlanLookInterval);
}

void CVeltraneDlg::CheckFirstPlan() {
    if (!pendingOpening || !pendingOpening->plan.Ready()) {
        return;
    }
    firstPlanTimer.Stop();
    Opening opening = std::move(*pendingOpening);
    pendingOpening.reset();
    TakeFirstPlan(opening);
    planningCursor.reset();
    EnableCommands(true);
    // At a first start the window grows for the rows, as it does for a plan that came at once.
    if (profile.GetProfileInt("CONFIG", "WINDOWWIDTH", 0) <= 0) {
        WidenForRows();
    }
    runButton->SetFocus();
    OfferUnfinishedRun();
}

void CVeltraneDlg::EnableCommands(bool enable) {
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             runButton, sourceList, destinationList, sourceBrowseButton, destinationBrowseButton,
             settingsButton, fullPathCheck, fileList}) {
        control->Enable(enable);
    }
}

void CVeltraneDlg::OfferUnfinishedRun() {
    const ui::FocusKeeper keeper(*this, *runButton);
    if (runs.OfferUnfinishedRun()) {
        SaveRemembered();  // the take-back forgot what the run remembered
        RefreshPlan(kRebuildBoth);
    }
}

void CVeltraneDlg::TakeFirstPlan(Opening& opening) {
    PlanPass pass = [&] {
        const ui::BusyCursor busy;
        return opening.plan.Take();
    }();
    model = std::move(pass.model);
    ShowChoice(pass.outcome.choice, true);
    listView.TakeRows(std::move(pass.rows));
    listView.Redraw();
}

void CVeltraneDlg::CreateControls() {
    SetFont(ui::MainDialogFont());
    // Layout positions are in dialog units of the window's font.
    const auto place = [this](int x, int y, int width, int height) {
        return std::pair(ConvertDialogToPixels(wxPoint(x, y)),
                         ConvertDialogToPixels(wxSize(width, height)));
    };
    const auto button = [&](int id, const std::string& text, int x, int y, int width, int height) {
        const auto [position, size] = place(x, y, width, height);
        auto* made = new CExButton(this, id, ui::ToWx(text), position, size);
        made->SetBackgroundBrush(&backgroundBrush);
        ui::GrowToText(*made);
        return made;
    };
    const auto label = [&](int id, const std::string& text, int x, int y) {
        const auto [position, size] = place(x, y, 56, 9);
        auto* made = new CExStatic(this, id, ui::ToWx(text), position, size);
        ui::GrowToText(*made);
        return made;
    };
    runButton = button(ids::kRun, ui::texts::RunButton(), 363, 3, 48, 31);
    cancelButton = button(ids::kCancel, ui::texts::CancelButton(), 320, 3, 40, 31);
    auto [sourcePosition, sourceSize] = place(63, 4, 187, 14);
    sourceList = new PathChoice(this, ids::kSourceList, sourcePosition, sourceSize);
    sourceBrowseButton =
        button(ids::kSourceBrowse, ui::texts::SourceBrowseButton(), 250, 4, 32, 14);
    auto [destinationPosition, destinationSize] = place(63, 31, 187, 14);
    destinationList =
        new PathChoice(this, ids::kDestinationList, destinationPosition, destinationSize);
    destinationBrowseButton =
        button(ids::kDestinationBrowse, ui::texts::DestinationBrowseButton(), 250, 31, 31, 14);
    settingsButton = button(ids::kSettings, ui::texts::SettingsButton(), 287, 3, 28, 31);
    auto [listPosition, listSize] = place(6, 52, 405, 225);
    fileList = new FileListBox(this, ids::kFileList, listPosition, listSize);
    fileList->SetFont(ui::ListFont());
    sourceLabel = label(ids::kSourceLabel, ui::texts::SourceLabel(), 6, 6);
    // Only the source label is drawn with its shadow.
    sourceLabel->SetOwnerDrawMode(CExStatic::kSwitchToOwnerDraw);
    sourceLabel->SetTextEffects(CExStatic::kShadow);
    destinationLabel = label(ids::kDestinationLabel, ui::texts::DestinationLabel(), 6, 33);
    MakeRoomForLabels();
    auto [arrowPosition, arrowSize] = place(146, 17, 32, 32);
    const wxBitmap arrow = ui::AtDensity(res::ArrowBitmap(), density);
    // The picture control centres nothing: the arrow sits at the top left of its place.
    arrowPicture = new wxStaticBitmap(this, ids::kArrow, arrow, arrowPosition, arrow.GetSize());
    auto [checkPosition, checkSize] = place(289, 38, 122, 10);
    // The toolkit's check mark is taller than the layout's 10 units: the box takes its own height.
    fullPathCheck = new wxCheckBox(this, ids::kFullPath, ui::ToWx(ui::texts::FullPathCheck()),
                                   checkPosition, wxSize(checkSize.GetWidth(), wxDefaultCoord));
    ui::GrowToText(*fullPathCheck);
    // Smaller than its layout, the window would hide the lists under the buttons; it is wider
    // by what buttons grown to their texts take from the lists.
    wxSize layoutSize = ConvertDialogToPixels(wxSize(417, 283));
    layoutSize.IncBy(LayoutControls(layoutSize), 0);
    SetClientSize(layoutSize);
    SetMinClientSize(layoutSize);
    leastClient = layoutSize;
    leastDensity = density;
}

void CVeltraneDlg::MakeRoomForLabels() {
    // A label grown past its place (a denser screen, another language) would run under the
    // lists: they then begin after it, with the spacing Windows gives a label and its control
    // (3 dialog units), and end where they did.
    const int gap = ConvertDialogToPixels(wxSize(3, 0)).GetWidth();
    const int labelsEnd =
        std::max(sourceLabel->GetRect().GetRight(), destinationLabel->GetRect().GetRight()) + 1 +
        gap;
    for (PathChoice* list : {sourceList, destinationList}) {
        const wxRect rect = list->GetRect();
        if (rect.GetLeft() >= labelsEnd) {
            continue;
        }
        list->SetSize(labelsEnd, rect.GetTop(), rect.GetRight() + 1 - labelsEnd, rect.GetHeight());
    }
}

void CVeltraneDlg::RestorePlacement() {
    fileList->SetDraggedFirstColumn(profile.GetProfileInt("CONFIG", "FIRSTCOLUMNWIDTH", 0));
    const int width = profile.GetProfileInt("CONFIG", "WINDOWWIDTH", 0);
    const int height = profile.GetProfileInt("CONFIG", "WINDOWHEIGHT", 0);
    if (width <= 0 || height <= 0) {
        WidenForRows();
        CentreOnScreen();
        return;
    }
    wxRect saved(profile.GetProfileInt("CONFIG", "WINDOWLEFT", 0),
                 profile.GetProfileInt("CONFIG", "WINDOWTOP", 0), width, height);
    // A screen that is gone or smaller now would leave the window where no one can reach it:
    // its title bar must lie on a display, and the window fit on it (a size saved at another
    // resolution or density shrinks to the display's work area).
    const wxPoint titleBar = saved.GetTopLeft() + wxPoint(std::min(width / 2, 40), 8);
    const int shown = wxDisplay::GetFromPoint(titleBar);
    const wxRect area =
        wxDisplay(shown == wxNOT_FOUND ? 0u : static_cast<unsigned>(shown)).GetClientArea();
    saved.SetSize(wxSize(std::min(width, area.GetWidth()), std::min(height, area.GetHeight())));
    SetSize(saved.GetSize());
    if (shown == wxNOT_FOUND) {
        CentreOnScreen();
        return;
    }
    // Moved as far as needed for the whole window to lie in the work area (its left and top
    // edges on it where the window is larger than the area even so, at its least size).
    const int right = std::max(area.GetLeft(), area.GetRight() + 1 - GetSize().GetWidth());
    const int bottom = std::max(area.GetTop(), area.GetBottom() + 1 - GetSize().GetHeight());
    saved.SetLeft(std::clamp(saved.GetLeft(), area.GetLeft(), right));
    saved.SetTop(std::clamp(saved.GetTop(), area.GetTop(), bottom));
    Move(saved.GetTopLeft());
}

void CVeltraneDlg::WidenForRows() {
    const wxSize list = fileList->GetSize();
    const int frame = list.GetWidth() - fileList->GetClientSize().GetWidth();
    const int needed = fileList->WidestRow() + fileList->CharacterWidth() +
                       std::max(frame, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, fileList) +
                                           2 * fileList->GetWindowBorderSize().GetWidth());
    if (needed <= list.GetWidth()) {
        return;
    }
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const int width = std::min(GetSize().GetWidth() + needed - list.GetWidth(), area.GetWidth());
    if (width > GetSize().GetWidth()) {
        SetSize(width, GetSize().GetHeight());
    }
}

void CVeltraneDlg::SavePlacement() {
    const auto keep = [this](const char* key, int value) {
        (void)profile.WriteProfileInt("CONFIG", key, value);
    };
    // The window's place is a convenience: a profile that cannot keep it loses nothing else.
    keep("FIRSTCOLUMNWIDTH", fileList->DraggedFirstColumn());
    // A maximised or minimised window keeps the place it had before.
    if (IsMaximized() || IsIconized()) {
        return;
    }
    const wxRect rect = GetRect();
    keep("WINDOWLEFT", rect.GetLeft());
    keep("WINDOWTOP", rect.GetTop());
    keep("WINDOWWIDTH", rect.GetWidth());
    keep("WINDOWHEIGHT", rect.GetHeight());
}

void CVeltraneDlg::CreateContextMenu() {
    contextMenu = std::make_unique<wxMenu>();
    contextMenu->AppendCheckItem(ids::kMenuKeepName, ui::ToWx(ui::texts::KeepOldNameItem()));
    contextMenu->AppendSeparator();
    contextMenu->Append(ids::kMenuRemoveUnselected, ui::ToWx(ui::texts::RemoveOthersItem()));
    contextMenu->Append(ids::kMenuRemoveSelected, ui::ToWx(ui::texts::RemoveSelectedItem()));
    contextMenu->AppendSeparator();
    contextMenu->Append(ids::kMenuSettings, ui::ToWx(ui::texts::SettingsButton()));
    contextMenu->Append(ids::kMenuUndoLastRun, ui::ToWx(ui::texts::UndoLastRunItem()));
    contextMenu->AppendSeparator();
    contextMenu->Append(ids::kMenuClose, ui::ToWx(ui::texts::CloseMenuItem()));
    contextMenu->Check(ids::kMenuKeepName, options.keepName);
}

void CVeltraneDlg::OnInitDialog(Opening& opening) {
    density = ui::DensityOf(*this);
    backgroundBitmap = ui::AtDensity(res::PaperTexture(), density);
    backgroundBrush = wxBrush(backgroundBitmap);
    SetTexture(&backgroundBrush);
    CreateControls();
    ui::UseTexturedBackground(*this, backgroundBrush);
    fullPathCheck->SetValue(options.showFullPath);
    AddSystemMenuItem();
    fileList->SetHorizontalExtent(FileListBox::kDefaultHorizontalExtent);
    listView.Attach(*fileList);
    SetIcon(icon);
    CreateContextMenu();
    BindCommands();
    BindMouseAndDrops();
    if (!ReadyInAMoment(opening.plan)) {
        AwaitFirstPlan(std::move(opening));
        RestorePlacement();
        return;
    }
    TakeFirstPlan(opening);
    runButton->SetFocus();
    RestorePlacement();
    OfferUnfinishedRun();
}

void CVeltraneDlg::AddSystemMenuItem() {
    // Only Windows gives a dialog a window menu; elsewhere About is reached from the settings.
    wxMenu* systemMenu = ui::WindowMenu(*this);
    if (systemMenu == nullptr) {
        return;
    }
    systemMenu->AppendSeparator();
    systemMenu->Append(ids::kSystemAbout, ui::ToWx(ui::texts::AboutMenuItem()));
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            const ui::FocusKeeper keeper(*this, *runButton);
            OnAbout();
        },
        ids::kSystemAbout);
}

void CVeltraneDlg::BindCommands() {
    ui::BindDialogKeys(*this, ids::kRun, ids::kCancel);
    const auto onButton = [this](int id, void (CVeltraneDlg::*handler)()) {
        Bind(
            wxEVT_BUTTON,
            [this, handler](wxCommandEvent&) {
                const ui::FocusKeeper keeper(*this, *runButton);
                (this->*handler)();
            },
            id);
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
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnUndoLastRun(); }, ids::kMenuUndoLastRun);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (!event.CanVeto()) {
            // The session is ending the program: what was chosen is still remembered (no box can
            // be answered now, so a failure goes untold).
            (void)SaveDestinations(model, store);
            SavePlacement();
            event.Skip();
            return;
        }
        OnCancel();
    });
    Bind(wxEVT_DPI_CHANGED, &CVeltraneDlg::OnDensityChanged, this);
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
    // The keyboard's way to the same menu: Shift+F10 or the Menu key, at the current row.
    fileList->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool menuKey =
            (key == WXK_F10 && event.GetModifiers() == wxMOD_SHIFT) ||
            ((key == WXK_WINDOWS_MENU || key == WXK_MENU) && !event.HasAnyModifiers());
        if (!menuKey) {
            event.Skip();
            return;
        }
        OpenContextMenu(*fileList, fileList->MenuPosition());
    });
    // The destination label and the arrow take no clicks of their own: a press on them is a
    // press on the window. (The source label notifies, so it keeps its presses.)
    for (wxWindow* passive : std::initializer_list<wxWindow*>{destinationLabel, arrowPicture}) {
        passive->Bind(wxEVT_RIGHT_DOWN, [this, passive](wxMouseEvent& event) {
            OpenContextMenu(*passive, event.GetPosition());
        });
    }
    // The list covers most of the window and has a window of its own: both take drops.
    const auto onDrop = [this](const ui::TakenNames& names) {
        // Nothing is added to a plan still being made.
        if (Planning()) {
            return;
        }
        AddNamesOutsideCodePage(names.outsideCodePage);
        AddDroppedFiles(names.paths);
    };
    SetDropTarget(new ui::FileDropTarget(onDrop));
    fileList->SetDropTarget(new ui::FileDropTarget(onDrop));
}
