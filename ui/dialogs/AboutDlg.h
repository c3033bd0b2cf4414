#pragma once

#include <wx/dialog.h>

// The About box: the program's icon, name and version. Standard dialog colours, no texture.
class CAboutDlg : public wxDialog {
public:
    static constexpr int kOk = 1;

    explicit CAboutDlg(wxWindow* parent);
};
