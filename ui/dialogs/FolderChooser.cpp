#include "ui/FolderChooser.h"

#include <wx/utils.h>

#include "sys/FileSystem.h"
#include "ui/Prompter.h"
#include "ui/WxText.h"

namespace ui {

std::string ChooserStartFolder(const std::string& startFolder) {
    const auto status = startFolder.empty() ? std::nullopt : sys::StatusOf(startFolder);
    if (status && status->isFolder) {
        return startFolder;
    }
    return FromWx(wxGetHomeDir());
}

std::string ChooseFolder(wxWindow* owner, const std::string& startFolder) {
    return Prompter().ChooseFolder(owner, kChooseFolderTitle, ChooserStartFolder(startFolder));
}

}  // namespace ui
