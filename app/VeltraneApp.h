#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/intl.h>

#include "store/KstDatabase.h"
#include "sys/Process.h"
#include "sys/Profile.h"

// The application: opens the profile and the table store, collects the command line and runs
// the main window. The table store writes a changed table back when the application goes.
class CVeltraneApp : public wxApp {
public:
    // The program's arguments as the user gave them, program name left out.
    explicit CVeltraneApp(sys::ProgramArguments arguments);
    ~CVeltraneApp() override;

    bool OnInit() override;
    // Runs the main window modally; the program exits 0 when it closes.
    int OnRun() override;

    CKstDBMgr& Store() { return store; }
    const std::string& ProgramDirectory() const { return programDirectory; }

private:
    // Opens the table store on path; a table that is there but cannot be read is reported.
    void OpenTable(const std::string& path);
    // option: --lang's value, which overrides the locale's language.
    void UseTheUsersLanguage(const std::optional<std::string>& option);

    // The user's language, for the toolkit's own texts (message box buttons, folder chooser).
    std::unique_ptr<wxLocale> locale;
    CKstDBMgr store;
    std::string programDirectory;
    std::unique_ptr<sys::Profile> profile;
    std::vector<std::string> arguments;
    // Arguments the code page cannot hold, shown as message rows, never used as paths.
    std::vector<std::string> namesOutsideCodePage;
};
