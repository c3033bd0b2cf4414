/*
 * Forwards folder picking to the current prompter, starting at the platform's file system root.
 */
#include "ui/FolderChooser.h"

#include "ui/Prompter.h"

namespace ui {

std::string FileSystemRoot() {
#ifdef _WIN32
    return "C:\\";
#else
    return "/";
#endif
}

std::string ChooseFolder(wxWindow* owner) {
    return Prompter().ChooseFolder(owner, kChooseFolderTitle, FileSystemRoot());
}

}  // namespace ui
