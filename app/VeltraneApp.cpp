#include "app/VeltraneApp.h"

#include <algorithm>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include "app/CmdInfo.h"
#include "plan/PathName.h"
#include "sys/Folders.h"
#include "sys/Language.h"
#include "ui/mainwindow/VeltraneDlg.h"
#include "ui/toolkit/Assertions.h"
#include "ui/toolkit/InputMethod.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/ToolkitLanguage.h"
#include "ui/toolkit/WxText.h"

namespace {

// The folder of the program file with its separator; empty when it cannot be had.
std::string ProgramFolder() {
    return PathName(ui::FromWx(wxStandardPaths::Get().GetExecutablePath())).GetDirectory();
}

}  // namespace

void CVeltraneApp::UseTheUsersLanguage(const std::optional<std::string>& option) {
    // The toolkit leaves the C locale in place until asked, and its buttons then speak English
    // whatever the user's language. A language the system cannot set up is no reason to
    // complain at start-up: the texts then stay as they are.
    {
        wxLogNull quiet;
        locale = std::make_unique<wxLocale>();
        locale->Init(wxLANGUAGE_DEFAULT, wxLOCALE_DONT_LOAD_DEFAULT);
    }
    ui::SpeakToolkitLanguage(sys::UseUsersLanguage(option));
}

CVeltraneApp::CVeltraneApp(sys::ProgramArguments programArguments)
    : namesOutsideCodePage(std::move(programArguments.outsideCodePage)) {
    for (std::string& name : programArguments.names) {
        if (std::find(namesOutsideCodePage.begin(), namesOutsideCodePage.end(), name) ==
            namesOutsideCodePage.end()) {
            arguments.push_back(std::move(name));
        }
    }
}

CVeltraneApp::~CVeltraneApp() = default;

bool CVeltraneApp::OnInit() {
    // The base's option parsing is left out on purpose: every parameter is a path.
    SetAppName("veltrane");
#ifdef NDEBUG
    // The toolkit's library keeps its checks in every build; a user's program logs a failed
    // one and goes on, where a developer's build shows it.
    ui::LogAssertionsInsteadOfShowing();
#endif
    UseTheUsersLanguage(TakeLanguageOption(arguments));
    ui::UseSimpleInputMethodWithoutAServer();
    wxInitAllImageHandlers();
    programDirectory = ProgramFolder();
    profile = std::make_unique<sys::Profile>(sys::Profile::ForUser());
    const std::string tableName = profile->GetProfileString("Config", "DataBase", "veltrane.csv");
    // The per-user data folder stands in for the program's own, which is not writable once
    // installed; the name is appended unchanged. Without one nothing is remembered, rather than
    // a table being left in whatever folder the program was started from.
    const std::string tableFolder = sys::DataFolder();
    if (!tableFolder.empty()) {
        OpenTable(tableFolder + tableName);
    }
    return true;
}

void CVeltraneApp::OpenTable(const std::string& path) {
    if (store.OpenDatabase(path) != 0 || !store.FoundUnreadableTable()) {
        return;
    }
    // The store stays without a table, so this one is never written over.
    ui::Prompter().MessageBox(ui::texts::TableUnreadable(path), ui::Buttons::Ok,
                              ui::Icon::Information);
}

int CVeltraneApp::OnRun() {
    const std::vector<std::string> parameters = SourcesFromCommandLine(arguments);
    {
        CVeltraneDlg dialog(nullptr, parameters, *profile, store);
        SetTopWindow(&dialog);
        if (!namesOutsideCodePage.empty()) {
            dialog.AddNamesOutsideCodePage(namesOutsideCodePage);
            dialog.RefreshPlan(CVeltraneDlg::kRebuildBoth);
        }
        dialog.ShowModal();
        SetTopWindow(nullptr);
    }
    return 0;
}
