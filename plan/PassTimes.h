#pragma once

#include "plan/PlanOptions.h"
#include "plan/ScanPass.h"

// Gives every file of the pass its time by source (TimeOfFile, where a date source goes), reading
// files on several threads: reading a capture time waits on the disk and parses, and each item is
// read by one thread alone. A modification-time pass has its times already.
void ReadTimes(PassState& pass, TimeSource source, VideoTime videoTime);
