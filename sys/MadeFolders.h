#pragma once

#include <string>

// The folders a run makes for its files (date folders), and their removal by its undo.
namespace sys {

// Makes the folder path, whose parent exists, and makes its entry in the parent durable before it
// returns, so that what is put in it later is not lost with it at a power loss. 0, or the C error
// number: EEXIST when anything stands at path already, which then stays as it is.
[[nodiscard]] int MakeFolder(const std::string& path);

// Removes the folder path only while it is empty (the system refuses a folder that holds
// anything) and is a folder, not a link. 0, or the C error number (ENOTEMPTY, ENOENT ...).
[[nodiscard]] int RemoveEmptyFolder(const std::string& path);

}  // namespace sys
