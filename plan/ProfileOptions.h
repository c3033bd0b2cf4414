#pragma once

#include "plan/PlanOptions.h"

namespace sys {
class Profile;
}

// The user's options as one set in the profile (section "CONFIG"), which the window and the tool
// both start from: the window writes them as the user changes them, the tool only reads them
// (its flags override them for one run).

// The options the profile holds; a value it lacks is the default. Capture times are asked for
// only where this build can read them. No failure.
PlanOptions ReadPlanOptions(const sys::Profile& profile);

// Keeps every option of options in the profile; false when a value could not be kept (what was
// kept stays).
[[nodiscard]] bool WritePlanOptions(sys::Profile& profile, const PlanOptions& options);
