/*
 * Checks the starting folder before the toolkit's prompter gets it.
 */
#include "ui/dialogs/FolderChooser.h"

#include <wx/utils.h>

#include "sys/FileSystem.h"
#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

namespace ui {

std::string ChooserStartFolder(const std::string& startFolder) {
    // An empty path is not looked up; a path without a status, or one naming a file, leads to the
    // home folder.
    const auto status = startFolder.empty() ? std::nullopt : sys::StatusOf(startFolder);
    if (status && status->isFolder) {
        return startFolder;
    }
    return FromWx(wxGetHomeDir());
}

std::string ChooseFolder(wxWindow* owner, const std::string& startFolder) {
    return Prompter().ChooseFolder(owner, texts::ChooseFolderTitle(),
                                   ChooserStartFolder(startFolder));
}

}  // namespace ui
