#pragma once

#include <string>
#include <vector>

class wxWindow;

// The toolkit's settings and messages, as a person's desktop would set them and the toolkit
// would log them.
namespace testing_support {

// Sets the resolution the toolkit lays fonts out at (dots an inch) for the life of the object,
// as a desktop's font settings do.
class ScopedFontResolution {
public:
    explicit ScopedFontResolution(int dotsPerInch);
    ~ScopedFontResolution();
    ScopedFontResolution(const ScopedFontResolution&) = delete;
    ScopedFontResolution& operator=(const ScopedFontResolution&) = delete;

private:
    int previous;
};

// The input method module the toolkit is set to take; empty for its default choice.
std::string InputMethodModule();

// Whether the window manager is told to keep window in front of owner (GTK's transient-for).
bool StaysInFrontOf(const wxWindow& window, const wxWindow& owner);

// Collects the toolkit's critical messages and warnings for the life of the object, instead of
// letting them go by on the error output.
class ToolkitWarnings {
public:
    ToolkitWarnings();
    ~ToolkitWarnings();
    ToolkitWarnings(const ToolkitWarnings&) = delete;
    ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;

    const std::vector<std::string>& Messages() const { return messages; }
    void Clear() { messages.clear(); }

private:
    std::vector<std::string> messages;
    std::vector<std::string>* previous;
};

}  // namespace testing_support
