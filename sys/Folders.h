#pragma once

#include <string>

namespace sys {

// The folder that holds the program's table file, ending with a separator and, unless create is
// false, created when missing; empty when it can be neither found nor made. On POSIX systems this
// is the user's data folder ($XDG_DATA_HOME, by default ~/.local/share) with "veltrane/" added.
std::string TableFolder(bool create = true);

}  // namespace sys
