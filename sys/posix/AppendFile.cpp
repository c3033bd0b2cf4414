#include "sys/AppendFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "sys/posix/PosixFiles.h"

namespace sys {

struct AppendFile::Handle {
    explicit Handle(int descriptor) : fd(descriptor) {}
    posix::FileDescriptor fd;
};

AppendFile::AppendFile() = default;
AppendFile::~AppendFile() = default;

int AppendFile::Create(const std::string& path) {
    const int fd = posix::CreateNew(path);
    if (fd < 0) {
        return -fd;
    }
    // CreateNew opens for writing only; later writes go to the end.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_APPEND);
    handle = std::make_unique<Handle>(fd);
    // The new name must reach the disk too, or a power loss would lose the whole file.
    // The file is made either way: a folder that cannot be synced fails no append.
    static_cast<void>(posix::SyncFolder(posix::FolderOf(path)));
    return 0;
}

int AppendFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return errno;
    }
    handle = std::make_unique<Handle>(fd);
    return 0;
}

bool AppendFile::IsOpen() const {
    return handle != nullptr;
}

int AppendFile::Append(std::string_view bytes) {
    return handle ? posix::WriteAll(handle->fd.Get(), bytes) : EBADF;
}

int AppendFile::Sync() {
    if (!handle) {
        return EBADF;
    }
    return ::fdatasync(handle->fd.Get()) == 0 ? 0 : errno;
}

void AppendFile::Close() {
    handle.reset();
}

}  // namespace sys
