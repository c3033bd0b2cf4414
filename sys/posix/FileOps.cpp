#include "sys/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "sys/CopyTemporary.h"
#include "sys/posix/PosixFiles.h"

namespace sys {

namespace {

using namespace posix;  // the implementation's own file helpers

// Errors by which a file system says it does not offer a call or a flag, as opposed to a
// refusal of this particular operation.
bool IsUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP ||
           error == EPERM;
}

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
        if (const int error =
                WriteAll(out, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            error != 0) {
            return error;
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

// Opens the source for reading without waiting (a pipe would block the run) and without
// following a link at its last step, then checks that what was opened is a regular file. A link
// is followed only when what it leads to is a regular file. Returns the descriptor or -errno.
int OpenRegularFile(const std::string& path, struct stat& status) {
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags | O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP) {
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0) {
            return -errno;
        }
        if (!S_ISREG(target.st_mode)) {
            return -kNotAFile;
        }
        fd = ::open(path.c_str(), kFlags);
    }
    if (fd < 0) {
        return -errno;
    }
    const int error = ::fstat(fd, &status) != 0 ? errno : S_ISREG(status.st_mode) ? 0 : kNotAFile;
    if (error != 0) {
        ::close(fd);
        return -error;
    }
    return fd;
}

// Whether path is a regular file, or a link to one, as a rename finds it. One status query: a
// rename works by name, so opening the file would make it no safer.
int CheckRegularFile(const std::string& path) {
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        return errno;
    }
    if (S_ISLNK(own.st_mode) && ::stat(path.c_str(), &own) != 0) {
        return kNotAFile;  // a broken link
    }
    return S_ISREG(own.st_mode) ? 0 : kNotAFile;
}

// Creates a new, empty named temporary file in folder (no separator at its end); fills path with
// its name. Its name says whose it is, so that a later run can remove it when this process was
// killed.
int CreateNamedTemporary(const std::string& folder, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = CopyTemporaryName(Join(folder, ""));
        const int fd = CreateNew(path);
        if (fd != -EEXIST) {
            return fd;
        }
    }
    return -EEXIST;
}

// Gives the finished temporary its final name, never replacing a file that stands there.
int PublishNamed(const std::string& temporary, const std::string& to) {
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

// Where the file system refuses unnamed files: a named temporary, published when whole.
int CopyThroughNamedTemporary(int in, const struct stat& source, const std::string& to) {
    std::string temporary;
    const int created = CreateNamedTemporary(FolderOf(to), temporary);
    if (created < 0) {
        return -created;
    }
    FileDescriptor out(created);
    int error = WriteCopy(in, source, out.Get());
    if (const int closeError = out.Close(); error == 0) {
        error = closeError;
    }
    if (error == 0) {
        error = PublishNamed(temporary, to);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    return error;
}

}  // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
    if (const int error = CheckRegularFile(from); error != 0) {
        return error;
    }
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
    struct stat source {};
    const int opened = OpenRegularFile(from, source);
    if (opened < 0) {
        return -opened;
    }
    FileDescriptor in(opened);
    if (::access(to.c_str(), F_OK) == 0) {
        return EEXIST;
    }
    const int unnamed = CreateUnnamedIn(FolderOf(to));
    if (unnamed < 0 && (IsUnsupported(-unnamed) || -unnamed == EISDIR)) {
        return CopyThroughNamedTemporary(in.Get(), source, to);
    }
    if (unnamed < 0) {
        return -unnamed;
    }
    FileDescriptor out(unnamed);
    if (const int error = WriteCopy(in.Get(), source, out.Get()); error != 0) {
        return error;
    }
    return LinkUnnamed(out.Get(), to);
}

}  // namespace sys
