#pragma once

#include <string>
#include <string_view>

// The named temporary files a copy is written to where the file system offers no unnamed one.
// Their names say which process writes them (".veltrane-<process id>-<n>.part"), so that one
// left behind by a killed process can be told from one still being written.
namespace sys {

// A new temporary name in folder (which ends with its separator, or is empty) for this process.
std::string CopyTemporaryName(const std::string& folder);

// Whether name (without a folder) is that of a copy temporary: such files are never planned.
bool IsCopyTemporaryName(std::string_view name);

// Removes the copy temporaries in folder whose writing process has ended; returns how many it
// removed. A temporary that cannot be removed, or whose writer may still run, stays.
int RemoveAbandonedCopyTemporaries(const std::string& folder);

}  // namespace sys
