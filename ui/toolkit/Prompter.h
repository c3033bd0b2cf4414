#pragma once

#include <string>

#include "sys/Win32Names.h"

class wxDialog;
class wxMenu;
class wxPoint;
class wxWindow;

// The questions the program puts to its user in modal boxes, dialogs, menus and the folder
// chooser. Everything goes through the prompter in charge, so that tests can answer in place of
// a person.
namespace ui {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { Information, Question };
enum class Answer { Ok, Cancel, Yes, No };

class IPrompter {
public:
    virtual ~IPrompter() = default;
    // Shows text in the application's message box and waits for the answer.
    virtual Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) = 0;
    // Lets the user pick an existing folder, starting at startFolder; the chosen path, or the
    // empty string when none was chosen.
    virtual std::string ChooseFolder(wxWindow* owner, const std::string& title,
                                     const std::string& startFolder) = 0;
    // Runs dialog modally; its result.
    virtual int ShowModal(wxDialog& dialog) = 0;
    // Shows menu at position (client coordinates of owner); the id of the chosen item, or
    // wxID_NONE when the menu was closed without a choice.
    virtual int PopupMenu(wxWindow& owner, wxMenu& menu, const wxPoint& position) = 0;
};

// The real boxes of the window system, unless a test has put its own prompter in charge.
IPrompter& Prompter();

// Puts prompter in charge for the life of the object; the previous one returns afterwards.
class ScopedPrompter {
public:
    explicit ScopedPrompter(IPrompter& prompter);
    ~ScopedPrompter();
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    IPrompter* previous;
};

// The caption of the application's boxes.
inline constexpr const char* kApplicationName = "Veltrane";

}  // namespace ui
