#pragma once

#include "plan/ScanPass.h"

// The order files are planned in; another ordering goes here.

// How the paths of two items of the pass compare, as the strings of their full paths would,
// without making them.
int ComparePaths(const PassState& pass, const ScanItem& a, const ScanItem& b);

// Whether a is planned before b: files by time (a burst's shots by the fraction of the second
// they state), equal times by path, so that the same folder always plans the same way.
bool PlansBefore(const PassState& pass, const ScanItem& a, const ScanItem& b);
