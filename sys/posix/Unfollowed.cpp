/*
 * Holds a regular file open by a path whose last step may not be a link, and answers later
 * questions from the descriptor, not the path. The constructor records the status and identity
 * once; SameBytesAs reads through the two descriptors, and RemoveName compares what stands at a
 * path with the recorded identity before it unlinks.
 */
#include "sys/Unfollowed.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "sys/FileOps.h"
#include "sys/posix/PosixFiles.h"

namespace sys {

namespace {

// Inode numbers repeat from one file system to another, so the device is part of the identity.
FileIdentity IdentityFrom(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Reads up to bytes.size() bytes at offset: the count read, less only at the file's end; -1 on
// an error.
ssize_t ReadAt(int fd, std::vector<char>& bytes, off_t offset) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        // pread leaves the descriptor's own position alone, so every comparison can start at 0,
        // even when both sides are the same object.
        const ssize_t n =
            ::pread(fd, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

// Either fd is open and status and identity are filled in, or fd is -1 and error tells why.
struct HeldFile::Handle {
    int fd = -1;
    int error = 0;
    FileStatus status;
    std::optional<FileIdentity> identity;
};

HeldFile::HeldFile(const std::string& path) : handle(std::make_unique<Handle>()) {
    // O_NOFOLLOW refuses a link at the last step (ELOOP); O_NONBLOCK keeps a pipe from waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        handle->error = errno;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        handle->error = S_ISREG(st.st_mode) ? errno : kNotAFile;
        ::close(fd);
        return;
    }
    // Set only once the file has proved regular, because IsOpen and the destructor go by fd alone.
    handle->fd = fd;
    handle->status = {false, static_cast<std::int64_t>(st.st_mtime),
                      static_cast<std::uint64_t>(st.st_size), true};
    handle->identity = IdentityFrom(st);
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

HeldFile::~HeldFile() {
    if (handle->fd >= 0) {
        ::close(handle->fd);
    }
}

bool HeldFile::IsOpen() const {
    return handle->fd >= 0;
}

int HeldFile::Error() const {
    return handle->error;
}

const FileStatus& HeldFile::Status() const {
    return handle->status;
}

const std::optional<FileIdentity>& HeldFile::Identity() const {
    return handle->identity;
}

bool HeldFile::SameBytesAs(HeldFile& other) {
    if (!IsOpen() || !other.IsOpen()) {
        return false;
    }
    // Small files need no large buffers, which cost more to clear than the files to read.
    const std::size_t kChunk = std::min<std::size_t>(
        std::size_t{1} << 20,
        static_cast<std::size_t>(std::max(Status().size, other.Status().size)) + 1);
    std::vector<char> mine(kChunk);
    std::vector<char> theirs(kChunk);
    for (off_t offset = 0;; offset += static_cast<off_t>(kChunk)) {
        const ssize_t a = ReadAt(handle->fd, mine, offset);
        const ssize_t b = ReadAt(other.handle->fd, theirs, offset);
        // Unequal counts mean that one file ended earlier, so memcmp runs only over bytes that
        // both reads filled.
        if (a < 0 || b < 0 || a != b ||
            std::memcmp(mine.data(), theirs.data(), static_cast<std::size_t>(a)) != 0) {
            return false;
        }
        if (static_cast<std::size_t>(a) < kChunk) {
            return true;  // both ended here
        }
    }
}

int HeldFile::RemoveName(const std::string& path) {
    if (!IsOpen()) {
        return handle->error != 0 ? handle->error : EBADF;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno;
    }
    // While the descriptor is open its inode number cannot pass to a new file, so an equal
    // identity means the held file itself. Another hard link to it matches too.
    if (!S_ISREG(st.st_mode) || IdentityFrom(st) != handle->identity) {
        return kNoLongerHeld;
    }
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

bool IsLink(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so a dangling link counts; a path that cannot be examined
    // gives false.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace sys
