#pragma once

#include <string>
#include <string_view>

#include "plan/PlanOptions.h"

// A new base name from its middle (the stamp, the numbered part, or the old name for
// NameFormat::Keep): the prefix, the middle, "_" and oldBase when keepName (not for Keep, whose
// middle is the old name already), and the suffix. No failure.
std::string ComposeBase(const NamingOptions& naming, bool keepName, std::string_view middle,
                        std::string_view oldBase);

// The name the choices give IMG_1234.JPG taken on 23 January 2004 at 10:23:34, the first of its
// day, month and folder, in its date folder when one is chosen: what the settings show as their
// example. No failure.
std::string ExampleName(const NamingOptions& naming, bool keepName);
