/*
 * The calls that open return a descriptor or a negative errno in one int, and those that act
 * return 0 or the errno itself. A file made by one of the CreateUnnamed functions is filled
 * through its descriptor, with WriteAll for one, and then linked to its name; SyncFolder on that
 * name's folder comes last, to make the new entry durable.
 */
#include "sys/posix/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sys::posix {

int FileDescriptor::Close() {
    if (fd < 0) {
        return 0;
    }
    const int result = ::close(fd);
    // The number is given up even when close fails, since the system may already have handed it to
    // another file. A second Close, such as the destructor's, then returns 0 and touches nothing.
    fd = -1;
    return result == 0 ? 0 : errno;
}

int LastFolder::Open(std::string_view folder) {
#ifdef O_PATH
    constexpr int kPlaceOnly = O_PATH;  // no right to read the folder is needed
#else
    constexpr int kPlaceOnly = O_RDONLY;
#endif
    // A failed open leaves -errno in fd, so asking again for the same folder tries anew instead of
    // repeating the old error. The descriptor stays this object's own, and a call for another
    // folder closes it.
    if (fd >= 0 && folder == path) {
        return fd;
    }
    Close();
    path.assign(folder);
    fd = ::open(path.c_str(), kPlaceOnly | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 ? fd : (fd = -errno);
}

void LastFolder::Close() {
    if (fd >= 0) {
        ::close(fd);
    }
    fd = -1;
}

std::optional<std::int64_t> BirthOfAt(int folderFd, const char* name, int flags) {
    struct statx found {};
    // statx can succeed without a birth time, so the mask it fills in has to be checked as well.
    if (::statx(folderFd, name, flags, STATX_BTIME, &found) != 0 ||
        (found.stx_mask & STATX_BTIME) == 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(found.stx_btime.tv_sec) * 1000000000 + found.stx_btime.tv_nsec;
}

std::string_view NameOf(std::string_view path) {
    const std::size_t separator = path.rfind('/');
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

int WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at
        // byte 4 with 6 left.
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

std::string FolderOf(const std::string& path) {
    return std::string(FolderViewOf(path));
}

std::string_view FolderViewOf(std::string_view path) {
    // Only '/' separates names here, whatever syntax the program plans paths in.
    const std::size_t separator = path.rfind('/');
    if (separator == std::string_view::npos) {
        return ".";
    }
    return separator == 0 ? std::string_view("/") : path.substr(0, separator);
}

int SyncFolder(const std::string& folder) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return errno;
    }
    const int error = ::fsync(fd.Get()) == 0 ? 0 : errno;
    return error == EINVAL ? 0 : error;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}

namespace {

int OpenUnnamed(int at, const char* folder, unsigned mode) {
#ifdef O_TMPFILE
    const int fd = ::openat(at, folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    return fd >= 0 ? fd : -errno;
#else
    (void)at, (void)folder, (void)mode;
    return -EOPNOTSUPP;
#endif
}

int LinkOnce(int fd, int folderFd, const char* name, UnnamedLink way) {
    if (way == UnnamedLink::ByDescriptor) {
        return ::linkat(fd, "", folderFd, name, AT_EMPTY_PATH) == 0 ? 0 : errno;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The entry in /proc is itself a link, so without AT_SYMLINK_FOLLOW the call would try to link
    // that entry and not the open file.
    return ::linkat(AT_FDCWD, self.c_str(), folderFd, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

}  // namespace

int CreateUnnamedIn(const std::string& folder) {
    return OpenUnnamed(AT_FDCWD, folder.c_str(), 0600);
}

int CreateUnnamedAt(int folderFd, unsigned mode) {
    return OpenUnnamed(folderFd, ".", mode);
}

int LinkUnnamed(int fd, const std::string& path) {
    UnnamedLink way = UnnamedLink::ByProcEntry;
    return LinkUnnamedAt(fd, AT_FDCWD, path.c_str(), way);
}

int LinkUnnamedAt(int fd, int folderFd, const char* name, UnnamedLink& way) {
    const int error = LinkOnce(fd, folderFd, name, way);
    if (error == 0 || error == EEXIST) {
        return error;
    }
    // A descriptor alone is refused (ENOENT) to an unprivileged process on older kernels; /proc
    // may not be mounted.
    const UnnamedLink other =
        way == UnnamedLink::ByDescriptor ? UnnamedLink::ByProcEntry : UnnamedLink::ByDescriptor;
    const int otherError = LinkOnce(fd, folderFd, name, other);
    if (otherError == 0) {
        way = other;
        return 0;
    }
    // When both ways fail, the first error counts unless it was ENOENT, which may only mean that
    // this way is not available. With ENOENT first and EACCES second the caller gets EACCES.
    return error == ENOENT ? otherError : error;
}

int CreateNew(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd >= 0 ? fd : -errno;
}

}  // namespace sys::posix
