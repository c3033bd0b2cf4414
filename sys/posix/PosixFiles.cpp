/*
 * Wraps the descriptor calls needed to fill a new file and give it a name without replacing
 * another. Close, WriteAll and LinkUnnamed return a positive errno on failure; the two creating
 * functions return it negated, because a result of 0 or more is a descriptor.
 */
#include "sys/posix/PosixFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace sys::posix {

int FileDescriptor::Close() {
    if (fd < 0) {
        return 0;
    }
    const int result = ::close(fd);
    // Forgotten even when close fails: the number may already belong to another file, which a
    // second close would hit.
    fd = -1;
    return result == 0 ? 0 : errno;
}

int WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A write may take only part: if 4 of 10 bytes go out, the next round starts at offset 4
        // with 6 left.
        written += static_cast<std::size_t>(put);
    }
    return 0;
}

std::string FolderOf(const std::string& path) {
    // Only '/' separates names here, whatever syntax the program plans paths in.
    const std::size_t separator = path.rfind('/');
    if (separator == std::string::npos) {
        return ".";
    }
    return separator == 0 ? std::string("/") : path.substr(0, separator);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}

int CreateUnnamedIn(const std::string& folder) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    return fd >= 0 ? fd : -errno;
#else
    (void)folder;
    return -EOPNOTSUPP;
#endif
}

int LinkUnnamed(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is itself a link, so it must be followed to reach the unnamed file.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    // Without /proc only a privileged process may name a file by its descriptor.
    const int error = errno;
    // Reports the first attempt's error, so a taken name stays EEXIST whatever the second attempt
    // meets.
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : error;
}

int CreateNew(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd >= 0 ? fd : -errno;
}

}  // namespace sys::posix
