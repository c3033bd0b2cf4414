#include "sys/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace sys {

namespace {

// Errors by which a file system says it does not offer a call or a flag, as opposed to a
// refusal of this particular operation.
bool IsUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP ||
           error == EPERM;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // Closes now and reports the error close found (a network file system reports write
    // errors only here).
    int Close() {
        if (fd < 0) {
            return 0;
        }
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

int CopyWithReadWrite(int in, int out) {
    std::array<char, 1 << 17> buffer{};
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0) {
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(out, buffer.data() + written, got - written);
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            written += put;
        }
    }
}

// The kernel's copy (which clones where the file system can); plain reads and writes where
// the kernel cannot copy between these two files.
int CopyContents(int in, int out) {
    bool copiedAny = false;
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied == 0) {
            return 0;
        }
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (!copiedAny && (errno == EXDEV || IsUnsupported(errno))) {
            return CopyWithReadWrite(in, out);
        }
        return errno;
    }
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new, empty temporary file in folder; fills path with its name.
int CreateTemporary(const std::string& folder, std::string& path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/.veltrane-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++) + ".part";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd >= 0 ? fd : -errno;
        }
    }
    return -EEXIST;
}

// Gives the finished temporary its final name, never replacing a file that stands there.
int Publish(const std::string& temporary, const std::string& to) {
    if (::link(temporary.c_str(), to.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    const int linkError = errno;
    if (!IsUnsupported(linkError)) {
        return linkError;
    }
    return RenameNoReplace(temporary, to);
}

int WriteCopy(int in, const struct stat& source, int out) {
    if (const int error = CopyContents(in, out); error != 0) {
        return error;
    }
    if (::fchmod(out, source.st_mode & 0777) != 0) {
        return errno;
    }
    const std::array<timespec, 2> times{source.st_atim, source.st_mtim};
    if (::futimens(out, times.data()) != 0) {
        return errno;
    }
    return 0;
}

}  // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    const int renameError = errno;
    if (!IsUnsupported(renameError) || renameError == EPERM) {
        return renameError;
    }
    // The file system refuses the flag: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    if (::unlink(from.c_str()) != 0) {
        const int unlinkError = errno;
        ::unlink(to.c_str());
        return unlinkError;
    }
    return 0;
}

int CopyNoOverwrite(const std::string& from, const std::string& to) {
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.IsOpen()) {
        return errno;
    }
    struct stat source {};
    if (::fstat(in.Get(), &source) != 0) {
        return errno;
    }
    if (::access(to.c_str(), F_OK) == 0) {
        return EEXIST;
    }
    std::string temporary;
    const int created = CreateTemporary(FolderOf(to), temporary);
    if (created < 0) {
        return -created;
    }
    FileDescriptor out(created);
    int error = WriteCopy(in.Get(), source, out.Get());
    if (const int closeError = out.Close(); error == 0) {
        error = closeError;
    }
    if (error == 0) {
        error = Publish(temporary, to);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    return error;
}

}  // namespace sys
