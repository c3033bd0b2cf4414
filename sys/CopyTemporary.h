#pragma once

#include <string>
#include <string_view>

// The named temporary files a copy is written to where the file system offers no unnamed one.
// Their names say which process writes them (".veltrane-<process id>-<tag>-<n>.part", where the
// tag is drawn at random once a process), so that one left behind by a killed process can be told
// from one still being written: by its ended process, or by the tag its run's journal recorded,
// which a later process of the same number does not share. Earlier versions named them
// ".veltrane-<process id>-<n>.part"; those are still known.
namespace sys {

// A new temporary name in folder (which ends with its separator, or is empty) for this process.
std::string CopyTemporaryName(const std::string& folder);

// Whether name (without a folder) is that of a copy temporary: such files are never planned.
bool IsCopyTemporaryName(std::string_view name);

// This process's part of its temporaries' names ("<process id>-<tag>"), which a run's journal
// records.
const std::string& CopyTemporaryOwner();

// Removes the copy temporaries in folder whose writing process has ended; returns how many it
// removed. A temporary that cannot be removed, or whose writer may still run, stays.
int RemoveAbandonedCopyTemporaries(const std::string& folder);

// Removes the copy temporaries in folder written by owner (as CopyTemporaryOwner gave it to a
// process that has ended, whatever process has its number now); returns how many it removed.
int RemoveCopyTemporariesOf(const std::string& folder, std::string_view owner);

}  // namespace sys
