#pragma once

#include <string>

class wxWindow;

namespace ui {

inline constexpr const char* kChooseFolderTitle = "フォルダを選んでください";

// Where the folder chooser starts: the root of the file system ("C:\" on Windows, "/" elsewhere).
std::string FileSystemRoot();

// Lets the user pick an existing folder with the platform's folder dialog, owned by owner; the
// chosen folder's path, or the empty string when none was chosen.
std::string ChooseFolder(wxWindow* owner);

}  // namespace ui
