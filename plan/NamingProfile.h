#pragma once

#include "plan/PlanOptions.h"
#include "sys/Profile.h"

// The naming choices as the profile keeps them, section "CONFIG": NAMEFORMAT (0-4, the dialog's
// order), PREFIX and SUFFIX (texts), DIGITS (2-7; 0 or missing: the format's own width),
// FOLDERS (0-4, the dialog's order of date folders; 0 or missing: none).

// What the profile holds; a value out of range, or a prefix or suffix CheckAffix refuses (a
// profile edited by hand), reads as the default. No failure.
NamingOptions ReadNamingOptions(const sys::Profile& profile);

// Keeps naming; false when a value could not be kept.
[[nodiscard]] bool WriteNamingOptions(sys::Profile& profile, const NamingOptions& naming);
