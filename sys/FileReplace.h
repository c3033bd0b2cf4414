#pragma once

#include <string>

namespace sys {

// Gives path the contents bytes in one step that a crash, a kill or a full disk cannot leave
// half done: the bytes go to a temporary file in the same folder, reach the disk, and only then
// take the place of path (replacing the file that stands there). Returns 0 on success, otherwise
// the C error number of the step that failed; up to the replacing step a failure leaves path as
// it was and removes the temporary. A later failure to make the folder's new entry durable is
// still reported, although path then already holds the new bytes.
int ReplaceFileContents(const std::string& path, const std::string& bytes);

}  // namespace sys
