#pragma once

#include <wx/control.h>

namespace ui {

// A control that can be a dialog's default button. Windows' dialog manager "clicks" the
// dialog's default button on Enter when the toolkit has made no key-hook event of it; such a
// click reaches OnDialogEnter, to be taken as that Enter. Elsewhere Enter comes as a key.
class EnterAwareControl : public wxControl {
public:
    using wxControl::wxControl;

#ifdef __WXMSW__
    bool MSWCommand(WXUINT param, WXWORD id) override;
#endif

protected:
    // The Enter the dialog manager stands for; true when it was taken.
    virtual bool OnDialogEnter() = 0;
};

}  // namespace ui
