#include "sys/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

struct FileLock::Handle {
    int fd = -1;
};

FileLock::FileLock() : handle(std::make_unique<Handle>()) {}

FileLock::~FileLock() {
    Unlock();
}

namespace {

// flock works on a descriptor opened for reading only too, which a lock file that belongs to
// another user may allow.
int OpenLockFile(const std::string& path, bool create) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const int fd = ::open(path.c_str(), O_RDWR | flags | (create ? O_CREAT : 0), 0666);
    if (fd >= 0 || errno != EACCES) {
        return fd;
    }
    return ::open(path.c_str(), O_RDONLY | flags);
}

}  // namespace

int FileLock::Lock(const std::string& path, bool create) {
    return Take(path, create, LOCK_EX);
}

int FileLock::TryLock(const std::string& path, bool create) {
    return Take(path, create, LOCK_EX | LOCK_NB);
}

int FileLock::Take(const std::string& path, bool create, int operation) {
    Unlock();
    const int fd = OpenLockFile(path, create);
    if (fd < 0) {
        return errno;
    }
    while (::flock(fd, operation) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            return error;
        }
    }
    handle->fd = fd;
    return 0;
}

void FileLock::Unlock() {
    if (handle->fd >= 0) {
        ::close(handle->fd);  // closing the last descriptor drops the lock
        handle->fd = -1;
    }
}

bool FileLock::IsHeld() const {
    return handle->fd >= 0;
}

}  // namespace sys
