/*
 * Turns the click notification BN_CLICKED into OnDialogEnter; other notifications are reported as
 * not handled.
 */
#include "ui/toolkit/EnterAwareControl.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace ui {

#ifdef __WXMSW__
bool EnterAwareControl::MSWCommand(WXUINT param, WXWORD) {
    return param == BN_CLICKED && OnDialogEnter();
}
#endif

}  // namespace ui
