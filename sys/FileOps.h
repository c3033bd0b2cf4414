#pragma once

#include <string>

// File operations that never replace or overwrite an existing file. Each returns 0 on success,
// otherwise the C error number of the step that failed (EEXIST when the destination exists).
namespace sys {

// Moves from to to; fails with EEXIST when to exists, which then stays untouched.
int RenameNoReplace(const std::string& from, const std::string& to);

// Copies from to to, keeping the modification time and the permission bits. The copy is written
// under a temporary name in the destination's folder and published only when complete, so no
// partial file ever stands under the destination name; an existing destination stays untouched.
int CopyNoOverwrite(const std::string& from, const std::string& to);

}  // namespace sys
