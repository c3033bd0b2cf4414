#pragma once

#include <memory>

#include <wx/frame.h>

#include "ui/controls/FileListBox.h"
#include "ui/controls/FileListView.h"

namespace testing_support {

// A shown frame holding one file list and the list view attached to it; the list takes font
// from the frame as it does from the main window, when one is given.
class ListTestWindow {
public:
    explicit ListTestWindow(const wxFont& font = wxNullFont) {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(640, 400));
        if (font.IsOk()) {
            frame->SetFont(font);
        }
        list = new FileListBox(frame, wxID_ANY, wxDefaultPosition, wxSize(620, 380));
        view.Attach(*list);
        frame->Show();
    }
    ~ListTestWindow() {
        view.Detach();
        frame->Destroy();
    }
    ListTestWindow(const ListTestWindow&) = delete;
    ListTestWindow& operator=(const ListTestWindow&) = delete;

    wxFrame* frame;
    FileListBox* list;
    FileListView view;
};

}  // namespace testing_support
