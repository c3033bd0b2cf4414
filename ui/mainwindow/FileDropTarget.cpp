#include "ui/mainwindow/FileDropTarget.h"

#include "ui/toolkit/WxText.h"

namespace ui {

bool FileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    std::vector<std::string> paths;
    for (const wxString& file : files) {
        paths.push_back(FromWx(file));
    }
    handler(paths);
    return true;
}

}  // namespace ui
