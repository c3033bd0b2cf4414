#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dnd.h>

namespace ui {

// Takes files and folders dropped from any file manager and hands their paths on, in the
// order of the drop.
class FileDropTarget : public wxFileDropTarget {
public:
    using Handler = std::function<void(const std::vector<std::string>&)>;

    explicit FileDropTarget(Handler handler) : handler(std::move(handler)) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    Handler handler;
};

}  // namespace ui
