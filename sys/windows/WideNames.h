#pragma once

// The Windows build's own name of sys/WideNames.h.
#include "sys/WideNames.h"
