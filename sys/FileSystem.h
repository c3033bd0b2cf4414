#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sys/Calendar.h"

namespace sys {

struct FileStatus {
    bool isFolder = false;
    std::int64_t modified = 0;  // seconds since 1970-01-01 00:00:00 UTC
    std::uint64_t size = 0;
    bool isFile = false;  // a regular file: not a folder, a device, a pipe or a socket
};

// The status of path (links followed); nothing when it does not exist or cannot be read.
[[nodiscard]] std::optional<FileStatus> StatusOf(const std::string& path);

// Which real file or folder a path names, links followed: two paths with one identity lead to
// the same folder.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of what path names (links followed); nothing when it cannot be read.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::string& path);

// When the file path names (links followed) was made, as its file system keeps it (nanoseconds
// since 1970; 100-nanosecond ticks since 1601 on Windows): with its identity, it tells a file from
// a later one that was given the same file number once the first was gone. Nothing where the file
// system keeps none or it cannot be read.
[[nodiscard]] std::optional<std::int64_t> BirthOf(const std::string& path);

// Tells, path after path, whether something stands at each, as StatusOf finds it (links
// followed). The folder of the last path stays open where the system allows it, so that the
// paths of one folder cost no walk of the folder's path for each (a folder put in its place
// meanwhile is not seen: for the names of one moment, such as a run's before it starts).
class PathProbe {
public:
    PathProbe();
    ~PathProbe();
    PathProbe(const PathProbe&) = delete;
    PathProbe& operator=(const PathProbe&) = delete;

    bool Exists(const std::string& path);

private:
    struct Folder;
    std::unique_ptr<Folder> folder;
};

struct IdentifiedStatus {
    FileStatus status;
    std::optional<FileIdentity> identity;  // nothing when it cannot be read
};

// The status and the identity of what path names (links followed), read at once where the
// system gives both in one call; nothing when it does not exist or cannot be read.
[[nodiscard]] std::optional<IdentifiedStatus> StatusAndIdentityOf(const std::string& path);

enum class EntryKind {
    File,    // a regular file, or a link to one
    Folder,  // a folder, or a link to one
    Other,   // a broken link, a device, a pipe, a socket: neither searched nor planned
};

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::Other;
    // False when the code page cannot hold the name (Windows): no path can then reach the entry,
    // and name shows each character it lacks as <U+XXXX>.
    bool nameFits = true;
};

// Reads the entries of one folder, "." and ".." left out, in the file system's order.
class FolderReader {
public:
    explicit FolderReader(const std::string& folder);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    bool IsOpen() const;
    // Fills entry with the next entry; false when there are no more.
    bool Next(FolderEntry& entry);

private:
    struct Handle;
    std::unique_ptr<Handle> handle;
};

// The local calendar time of time (the machine's time zone); nothing for a time before
// 1970 or after the year 9999, which cannot become a stamp.
std::optional<CalendarTime> LocalCalendarTime(std::int64_t time);

// path made absolute against the working folder, read in the active code page's bytes, with
// its "." and ".." steps resolved by name and no trailing separator (a root keeps its own), so
// that one folder is always written one way; path itself when that cannot be done.
std::string AbsolutePath(const std::string& path);

}  // namespace sys
