#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dnd.h>

#include "ui/toolkit/WxText.h"

namespace ui {

// Takes files and folders dropped from any file manager and hands their names on, in the
// order of the drop.
class FileDropTarget : public wxFileDropTarget {
public:
    using Handler = std::function<void(const TakenNames&)>;

    explicit FileDropTarget(Handler handler) : handler(std::move(handler)) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    Handler handler;
};

}  // namespace ui
