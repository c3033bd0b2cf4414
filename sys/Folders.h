#pragma once

#include <string>

namespace sys {

// The program's folder for what it keeps (the table of remembered destinations), ending with a
// separator and, unless create is false, made when missing (readable by the user alone); empty
// when it can be neither found nor made. POSIX: $XDG_DATA_HOME (by default ~/.local/share) with
// "veltrane/" added; Windows: the program file's folder.
std::string DataFolder(bool create = true);

// The program's folder for its settings (the profile), as DataFolder. POSIX: $XDG_CONFIG_HOME
// (by default ~/.config) with "veltrane/" added; Windows: the program file's folder, as for the
// table.
std::string ConfigFolder(bool create = true);

// Where DataFolder lies, in words for the user (English, as the tool's help is).
std::string DataFolderPlace();

}  // namespace sys
