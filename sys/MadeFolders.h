#pragma once

#include <string>
#include <string_view>

// The folders a run makes for its files (date folders), and their removal by its undo. A folder is
// made under a temporary name first and then moved to its own, so that its identity can be
// recorded before it appears there: a kill at any point leaves no folder under its name that the
// record does not prove the run's.
namespace sys {

// The temporary name, in parent, under which this process makes the folder of number count.
std::string FolderTemporaryName(const std::string& parent, unsigned long count);
// Whether name is one FolderTemporaryName gives (of any process).
bool IsFolderTemporaryName(std::string_view name);

// Makes the empty folder path (its parent exists). 0, or the C error number (EEXIST when anything
// stands there).
[[nodiscard]] int MakeFolder(const std::string& path);

// Moves the folder from to to, never replacing anything at to (EEXIST), and makes the new entry
// durable. 0, or the C error number.
[[nodiscard]] int MoveFolderNoReplace(const std::string& from, const std::string& to);

// Removes the folder path only while it is empty (the system refuses a folder that holds
// anything) and is a folder, not a link. 0, or the C error number (ENOTEMPTY, ENOENT ...).
[[nodiscard]] int RemoveEmptyFolder(const std::string& path);

}  // namespace sys
