#pragma once

#include <string_view>

namespace fuzzing {

// Reads text as a journal and checks what the reader promises of whatever it accepts: paths
// without NUL, one outcome slot per operation, and operations that the writer writes
// back to lines that read the same. Returns false for a broken promise.
bool JournalReadsSoundly(std::string_view text);

}  // namespace fuzzing
