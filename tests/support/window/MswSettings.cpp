// The Windows side of the toolkit's settings as the window tests see them.
#include "tests/support/window/GtkSettings.h"

#include <wx/window.h>

#include "sys/Win32Names.h"

namespace testing_support {

// Windows lays fonts out at the display's resolution, which a program cannot change for
// itself; the object leaves it as it is.
ScopedFontResolution::ScopedFontResolution(int) : previous(0) {}

ScopedFontResolution::~ScopedFontResolution() = default;

// Windows has no input method modules to choose from.
std::string InputMethodModule() {
    return {};
}

bool StaysInFrontOf(const wxWindow& window, const wxWindow& owner) {
    const auto handle = static_cast<HWND>(window.GetHandle());
    return ::GetWindow(handle, GW_OWNER) == static_cast<HWND>(owner.GetHandle());
}

// wxMSW reports through wxLog, which the tests' main sends to the error output.
ToolkitWarnings::ToolkitWarnings() : previous(nullptr) {}

ToolkitWarnings::~ToolkitWarnings() = default;

}  // namespace testing_support
