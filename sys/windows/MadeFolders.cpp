#include "sys/MadeFolders.h"

#include <windows.h>

#include <cerrno>

#include "sys/windows/ErrorNumbers.h"
#include "sys/windows/WideNames.h"

namespace sys {

int MakeFolder(const std::string& path) {
    return ::CreateDirectoryW(SystemPath(path).c_str(), nullptr) ? 0 : LastErrorNumber();
}

int MoveFolderNoReplace(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING nothing at to is replaced.
    return ::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastErrorNumber();
}

int RemoveEmptyFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return LastErrorNumber();
    }
    // A junction or a symbolic link to a folder is not the folder the run made.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return ENOTDIR;
    }
    return ::RemoveDirectoryW(SystemPath(path).c_str()) ? 0 : LastErrorNumber();
}

}  // namespace sys
