#include "sys/FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

#include "sys/Process.h"
#include "sys/TemporaryName.h"
#include "sys/posix/PosixFiles.h"

namespace sys {

namespace {

using namespace posix;  // the implementation's own file helpers

// A chain of links longer than this is a loop, as the system counts.
constexpr int kMostLinks = 40;

// Where the last name of path begins: only '/' separates names here, whatever syntax the
// program plans paths in.
std::size_t NameStart(const std::string& path) {
    const std::size_t separator = path.rfind('/');
    return separator == std::string::npos ? 0 : separator + 1;
}

// Removes the temporaries that processes now ended left for the file named name.
void RemoveStaleTemporaries(const std::string& folder, std::string_view name) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const auto writer = TemporaryWriter(entry->d_name, name);
        if (writer && *writer != CurrentProcessId() && !ProcessMayRun(*writer)) {
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

// The new file keeps the permission bits of the one it replaces; a new file stays private.
int KeepMode(int fd, const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0) {
        return 0;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

int Fill(int fd, const std::string& path, const std::string& bytes) {
    if (const int error = KeepMode(fd, path); error != 0) {
        return error;
    }
    if (const int error = WriteAll(fd, bytes); error != 0) {
        return error;
    }
    // The bytes must be on the disk before a name points at them.
    return ::fsync(fd) == 0 ? 0 : errno;
}

int CloseReporting(FileDescriptor& file, int error) {
    const int closeError = file.Close();
    return error != 0 ? error : closeError;
}

int Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Writes bytes into an unnamed file in folder, names it temporary and puts it in the place of
// target; the descriptor stays open until then, so that the name lasts no longer than it must.
// ENOTSUP when the system or the file system has no unnamed files.
int ReplaceWithUnnamed(const std::string& folder, const std::string& target,
                       const std::string& temporary, const std::string& bytes) {
    const int fd = CreateUnnamedIn(folder);
    if (fd < 0) {
        const bool refused = fd == -EOPNOTSUPP || fd == -EISDIR || fd == -EINVAL;
        return refused ? ENOTSUP : -fd;
    }
    FileDescriptor file(fd);
    int error = Fill(fd, target, bytes);
    if (error == 0) {
        error = LinkUnnamed(fd, temporary);
    }
    if (error == 0) {
        error = Rename(temporary, target);
    }
    return CloseReporting(file, error);
}

int ReplaceWithNamed(const std::string& target, const std::string& temporary,
                     const std::string& bytes) {
    const int fd = CreateNew(temporary);
    if (fd < 0) {
        return -fd;
    }
    FileDescriptor file(fd);
    int error = Fill(fd, target, bytes);
    if (error == 0) {
        error = Rename(temporary, target);
    }
    return CloseReporting(file, error);
}

}  // namespace

std::string FinalPath(const std::string& path) {
    std::string current = path;
    for (int link = 0; link < kMostLinks; ++link) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) +
                                 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return current;
        }
        const std::string next(target.data(), static_cast<std::size_t>(length));
        current = next[0] == '/' ? next : Join(FolderOf(current), next);
    }
    return current;
}

std::string LockFileFor(const std::string& path) {
    const std::string target = FinalPath(path);
    const std::size_t start = NameStart(target);
    return target.substr(0, start) + "." + target.substr(start) + ".lock";
}

int ReplaceFileContents(const std::string& path, const std::string& bytes) {
    const std::string target = FinalPath(path);
    const std::string folder = FolderOf(target);
    const std::string name = target.substr(NameStart(target));
    RemoveStaleTemporaries(folder, name);
    // A temporary under this process's name is a dead namesake's: this process writes one at a
    // time.
    const std::string temporary = Join(folder, TemporaryName(name, CurrentProcessId()));
    ::unlink(temporary.c_str());

    int error = ReplaceWithUnnamed(folder, target, temporary, bytes);
    if (error == ENOTSUP) {
        error = ReplaceWithNamed(target, temporary, bytes);
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    return SyncFolder(folder);
}

}  // namespace sys
