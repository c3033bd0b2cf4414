#pragma once

#include <wx/debug.h>

// The toolkit checks its own use as it runs and, by default, shows each failed check in a dialog
// that asks a developer's questions in English. A user's program keeps going and writes the
// check to its log (standard error) instead.
namespace ui {

// From now on every failed check of the toolkit is written to the log, never shown. Gives back
// the handling that was in place.
wxAssertHandler_t LogAssertionsInsteadOfShowing();

}  // namespace ui
