#pragma once

#include <string>

namespace sys {

// The file that path names once symbolic links are followed to their end (a relative link
// counts from the link's own folder); path itself when it is no link. Windows links are not
// followed: there path is returned unchanged.
std::string FinalPath(const std::string& path);

// The lock file that writers of the file path names take turns on: ".NAME.lock" beside that
// file (FinalPath), split as the system splits paths.
std::string LockFileFor(const std::string& path);

// Gives the file path names (FinalPath: a link stays a link and its target is replaced) the
// contents bytes in one step that a crash, a kill or a full disk cannot leave half done. The
// bytes go to an unnamed file in the same folder (on Linux; elsewhere, and where the file system
// refuses unnamed files, to a temporary named ".NAME.PID.tmp" after the file and the writing
// process), reach the disk, and only then take the place of the file (replacing the one that
// stands there). A named temporary exists only while it is written or, for an unnamed file, for
// the moment between naming it and the replacement; a temporary left by a process that has since
// ended is removed by the next call for the same file. Returns 0 on success, otherwise the C
// error number of the step that failed; up to the replacing step a failure leaves the file as
// it was and removes the temporary. A later failure to make the folder's new entry durable is
// still reported, although the file then already holds the new bytes.
[[nodiscard]] int ReplaceFileContents(const std::string& path, const std::string& bytes);

}  // namespace sys
