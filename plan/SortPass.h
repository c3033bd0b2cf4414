#pragma once

#include "plan/ScanPass.h"

// Sorts the pass's files into the order they are planned in (PlansBefore), the two halves at once
// on two threads when there are many, then merges them.
void SortItems(PassState& pass);
