#pragma once

class wxDialog;

namespace ui {

// Ends dialog with result: a modal one leaves its loop, one shown modelessly (as in the tests)
// is hidden with that result.
void EndDialogWith(wxDialog& dialog, int result);

// The keys every dialog of the program knows: Escape presses the button cancelId; Enter presses
// the focused textured button, or else the button okId; Alt and a letter press the textured
// button whose caption marks that letter ("実行(&R)": Alt+R). The press follows from the event
// queue, after the key. A disabled or missing button is not pressed.
void BindDialogKeys(wxDialog& dialog, int okId, int cancelId);

// Sends the command of the button id of dialog, as a click on it does; false when there is no
// such button or it is disabled.
bool PressButton(wxDialog& dialog, int id);

}  // namespace ui
