#pragma once

#include <string>

class wxWindow;

namespace ui {

// Where the folder chooser opens: startFolder when it is an existing folder, else the user's
// home folder.
std::string ChooserStartFolder(const std::string& startFolder);

// Lets the user pick an existing folder with the platform's folder dialog, owned by owner and
// opened at ChooserStartFolder(startFolder); the chosen folder's path, or the empty string when
// none was chosen.
std::string ChooseFolder(wxWindow* owner, const std::string& startFolder);

}  // namespace ui
