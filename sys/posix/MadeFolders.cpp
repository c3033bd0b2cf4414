#include "sys/MadeFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

namespace {

std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int MakeFolder(const std::string& path) {
    // The user's umask decides, as for any folder the user makes.
    if (::mkdir(path.c_str(), 0777) != 0) {
        return errno;
    }
    const int fd = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return 0;  // made; only its durability could not be asked for
    }
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their entries are as durable as they get.
    return error == EINVAL ? 0 : error;
}

int RemoveEmptyFolder(const std::string& path) {
    // rmdir removes no link (ENOTDIR) and no folder that holds anything (ENOTEMPTY).
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

}  // namespace sys
