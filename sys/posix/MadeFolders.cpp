#include "sys/MadeFolders.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sys/posix/PosixFiles.h"

namespace sys {

int MakeFolder(const std::string& path) {
    // The user's umask decides, as for any folder the user makes.
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

int MoveFolderNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error != EINVAL && error != ENOSYS) {
            return error == ENOTEMPTY ? EEXIST : error;
        }
        // A file system without the flag: a folder replaces at most an empty folder, and nothing
        // else that stands at to.
        struct stat there {};
        if (::lstat(to.c_str(), &there) == 0) {
            return EEXIST;
        }
        if (::rename(from.c_str(), to.c_str()) != 0) {
            return errno == ENOTEMPTY ? EEXIST : errno;
        }
    }
    return posix::SyncFolder(posix::FolderOf(to));
}

int RemoveEmptyFolder(const std::string& path) {
    // rmdir removes no link (ENOTDIR) and no folder that holds anything (ENOTEMPTY).
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

}  // namespace sys
