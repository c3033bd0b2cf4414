#include "sys/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace sys {

namespace {

std::string FolderPart(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Opens a new, empty file named after path with a unique ending, so that it lies in the same
// folder (and file system) as path. Fills temporary; returns the descriptor or -errno.
int CreateBeside(const std::string& path, std::string& temporary) {
    const std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    temporary.assign(name.data());
    return fd;
}

// The new file keeps the permission bits of the one it replaces; a new file stays private.
int KeepMode(int fd, const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0) {
        return 0;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

int WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(put);
    }
    return 0;
}

int FillTemporary(int fd, const std::string& path, const std::string& bytes) {
    if (const int error = KeepMode(fd, path); error != 0) {
        return error;
    }
    if (const int error = WriteAll(fd, bytes); error != 0) {
        return error;
    }
    // The bytes must be on the disk before the name points at them.
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes the folder's new entry durable.
int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    return error == EINVAL ? 0 : error;
}

}  // namespace

int ReplaceFileContents(const std::string& path, const std::string& bytes) {
    std::string temporary;
    const int fd = CreateBeside(path, temporary);
    if (fd < 0) {
        return -fd;
    }
    int error = FillTemporary(fd, path, bytes);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    return SyncFolder(FolderPart(path));
}

}  // namespace sys
