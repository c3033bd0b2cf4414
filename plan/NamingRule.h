#pragma once

#include <optional>
#include <string>

#include "plan/FileTime.h"
#include "plan/PlanOptions.h"

// The naming rule: what a file's time gives the start of its new name. A rule of names (a format,
// a prefix) is chosen here from options; the rest of the name (what follows the old base name, the
// letter suffix of a name taken) is PlanUnit's. Nothing when the time gives no name.
[[nodiscard]] std::optional<std::string> NameStampOf(const FileTime& time,
                                                     const PlanOptions& options);
