#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/arrstr.h>

#include <wx/string.h>

// The program keeps texts and paths as bytes of the system's code page (UTF-8 on Linux, the
// active ANSI code page on Windows); the window system wants wxString. This is the one place
// where the two meet.
namespace ui {

// Bytes the code page cannot read are shown one character a byte rather than dropped.
wxString ToWx(std::string_view bytes);
// For showing only: a character the code page cannot hold becomes "?".
std::string FromWx(const wxString& text);
// For names that the program goes on to use (paths from the command line, the folder chooser,
// drops): nothing when the code page cannot hold every character of text, since the bytes
// would then name another file or none.
std::optional<std::string> ExactlyFromWx(const wxString& text);

// Names handed to the program, split into the paths it can use, in their order, and the names the
// code page cannot hold, as FromWx shows them.
struct TakenNames {
    std::vector<std::string> paths;
    std::vector<std::string> outsideCodePage;
};
TakenNames TakeNames(const wxArrayString& names);

}  // namespace ui
