#pragma once

#include <windows.h>

namespace sys {

// The C error number for a system error, as the run time maps them, so that the texts for 2,
// 13 and 22 read the same for a copy as for a rename. Errors the run time has no number for
// become EIO rather than a misleading "invalid name".
int ErrorNumberOf(DWORD systemError);

// The C error number for the calling thread's last system error.
int LastErrorNumber();

}  // namespace sys
