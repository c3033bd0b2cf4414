/*
 * Converts dropped names for the handler and reports every drop accepted.
 */
#include "ui/mainwindow/FileDropTarget.h"

#include "ui/toolkit/WxText.h"

namespace ui {

bool FileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    handler(TakeNames(files));
    return true;
}

}  // namespace ui
