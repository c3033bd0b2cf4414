#pragma once

// The POSIX implementation's own file helpers, shared by its copy and its file replacement; not
// a sys/ interface, so it has no Windows counterpart.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sys::posix {

// Owns a descriptor and closes it once.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    // Closes now: 0, or the errno close found (a network file system reports write errors only
    // here).
    int Close();

private:
    int fd;
};

// The folder asked for last, kept open as a place (O_PATH) for the *at calls, so that a run of
// files in one folder costs no walk of its path for each.
class LastFolder {
public:
    LastFolder() = default;
    ~LastFolder() { Close(); }
    LastFolder(const LastFolder&) = delete;
    LastFolder& operator=(const LastFolder&) = delete;

    // The descriptor of folder, opened unless it was the last one and opened then: the
    // descriptor, or -errno.
    int Open(std::string_view folder);

private:
    void Close();

    std::string path;
    int fd = -1;
};

// The name after the last '/' of path (all of path without one); it ends where path ends, so the
// name of a C string is one too.
std::string_view NameOf(std::string_view path);

// The birth time (nanoseconds since 1970) of name in the folder open as folderFd (AT_FDCWD: the
// working folder; an empty name with AT_EMPTY_PATH in flags: folderFd's own file), links
// followed; nothing where the file system keeps none.
std::optional<std::int64_t> BirthOfAt(int folderFd, const char* name, int flags);

// Writes all of bytes to fd: 0, or the errno of the write that failed (EINTR is retried).
int WriteAll(int fd, std::string_view bytes);

// The folder part of path without its last separator: "." for a bare name, "/" for a name in the
// root. No failure.
std::string FolderOf(const std::string& path);
// The same, pointing into path: for the folder of each file of a run, without a copy.
std::string_view FolderViewOf(std::string_view path);

// Makes folder's entries durable (a name just given, made or removed in it): 0, or the errno.
// A file system that cannot sync a folder (EINVAL) keeps its entries as durably as it can: 0.
int SyncFolder(const std::string& folder);

// folder and name joined by one '/'; folder ends without one unless it is the root. No failure.
std::string Join(const std::string& folder, const std::string& name);

// A new, empty, unnamed file in folder, private to the user, that appears only when it is
// linked: the descriptor, or -errno (EOPNOTSUPP, EISDIR or EINVAL when the system or the file
// system has no unnamed files).
int CreateUnnamedIn(const std::string& folder);
// The same in the folder open as folderFd, with the permission bits mode less the umask (no one
// else can open a file without a name, whatever its bits).
int CreateUnnamedAt(int folderFd, unsigned mode);

// Gives the unnamed file fd the name path: 0, or the errno (EEXIST when the name is taken: nothing
// is replaced).
int LinkUnnamed(int fd, const std::string& path);

// The two ways to name an unnamed file: by its descriptor alone (allowed to a privileged process,
// and by newer kernels to the one that opened it) or by its entry in /proc.
enum class UnnamedLink { ByDescriptor, ByProcEntry };
// As LinkUnnamed, name in the folder open as folderFd (or AT_FDCWD), trying way first and the
// other where way is refused; way then says the one that worked, for the next file.
int LinkUnnamedAt(int fd, int folderFd, const char* name, UnnamedLink& way);

// A new, empty file named path, private to the user; never opens a file or a link standing
// there: the descriptor, or -errno (-EEXIST when the name is taken).
int CreateNew(const std::string& path);

}  // namespace sys::posix
