/*
 * Answers questions about files by path, walks a folder's entries and normalises paths and times.
 * The stat-based queries follow links, so a link is described by what it leads to, and a failed
 * call comes back as an empty optional or false, without the error. PathProbe keeps a LastFolder
 * between calls and looks up bare names in it. FolderReader owns one directory stream from
 * constructor to destructor, and each Next moves it on.
 */
#include "sys/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "sys/PathSyntax.h"
#include "sys/posix/PosixFiles.h"

namespace sys {

// A broken link gives nullopt just as a missing file does. The time is in whole seconds, so two
// changes within one second look alike.
std::optional<FileStatus> StatusOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return FileStatus{S_ISDIR(st.st_mode), static_cast<std::int64_t>(st.st_mtime),
                      static_cast<std::uint64_t>(st.st_size), S_ISREG(st.st_mode)};
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<std::int64_t> BirthOf(const std::string& path) {
    return posix::BirthOfAt(AT_FDCWD, path.c_str(), 0);
}

// One stat call fills both halves, so they describe the same file even when the path is replaced
// by another at that moment.
std::optional<IdentifiedStatus> StatusAndIdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return IdentifiedStatus{
        {S_ISDIR(st.st_mode), static_cast<std::int64_t>(st.st_mtime),
         static_cast<std::uint64_t>(st.st_size), S_ISREG(st.st_mode)},
        FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}};
}

struct PathProbe::Folder {
    posix::LastFolder last;
};

PathProbe::PathProbe() : folder(std::make_unique<Folder>()) {}

PathProbe::~PathProbe() = default;

// False also covers a folder that cannot be opened, a refused lookup and a link whose target is
// gone.
bool PathProbe::Exists(const std::string& path) {
    const int folderFd = folder->last.Open(posix::FolderViewOf(path));
    struct stat st {};
    // A name ends where its path ends.
    return folderFd >= 0 && ::fstatat(folderFd, posix::NameOf(path).data(), &st, 0) == 0;
}

struct FolderReader::Handle {
    DIR* dir = nullptr;
};

// A failed opendir leaves dir null. Next then returns false as it does for an empty folder, so
// only IsOpen tells the two apart.
FolderReader::FolderReader(const std::string& folder) : handle(std::make_unique<Handle>()) {
    handle->dir = ::opendir(folder.c_str());
}

FolderReader::~FolderReader() {
    if (handle->dir != nullptr) {
        ::closedir(handle->dir);
    }
}

bool FolderReader::IsOpen() const {
    return handle->dir != nullptr;
}

namespace {

EntryKind KindFromMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return EntryKind::File;
    }
    return S_ISDIR(mode) ? EntryKind::Folder : EntryKind::Other;
}

// A link is what it leads to; the search enters each real folder once, so a loop ends.
EntryKind LinkKind(DIR* dir, const char* name) {
    struct stat target {};
    if (::fstatat(::dirfd(dir), name, &target, 0) != 0) {
        return EntryKind::Other;
    }
    return KindFromMode(target.st_mode);
}

EntryKind KindOf(DIR* dir, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return EntryKind::File;
        case DT_DIR:
            return EntryKind::Folder;
        case DT_LNK:
            return LinkKind(dir, entry.d_name);
        // Some file systems do not fill in d_type. The entry's own status is read first, without
        // following, and only a link costs a second query.
        case DT_UNKNOWN: {
            struct stat own {};
            if (::fstatat(::dirfd(dir), entry.d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) {
                return EntryKind::Other;
            }
            return S_ISLNK(own.st_mode) ? LinkKind(dir, entry.d_name) : KindFromMode(own.st_mode);
        }
        default:
            return EntryKind::Other;
    }
}

}  // namespace

bool FolderReader::Next(FolderEntry& entry) {
    if (handle->dir == nullptr) {
        return false;
    }
    while (const dirent* found = ::readdir(handle->dir)) {
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) {
            continue;
        }
        // The name is copied because the next readdir may overwrite the record.
        entry.name.assign(found->d_name);
        entry.kind = KindOf(handle->dir, *found);
        return true;
    }
    return false;
}

// The path need not exist, and on an error it comes back unchanged. With /home/a as current
// folder, "b/../c" becomes /home/a/c, even where b is a link leading elsewhere.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // As on Windows, "." and ".." steps are resolved by name, so that one folder is always
    // written the same way.
    return error ? path : WithoutTrailingSeparator(absolute.lexically_normal().string());
}

std::optional<CalendarTime> LocalCalendarTime(std::int64_t time) {
    if (time < 0) {
        return std::nullopt;
    }
    const auto value = static_cast<std::time_t>(time);
    std::tm local{};
    if (::localtime_r(&value, &local) == nullptr) {
        return std::nullopt;
    }
    const int year = local.tm_year + 1900;
    // Time 0 passes the check above, yet west of Greenwich it can fall on 31 December 1969 local
    // time, which is refused here.
    if (year < 1970 || year > 9999) {
        return std::nullopt;
    }
    return CalendarTime{year,          local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min,     local.tm_sec};
}

}  // namespace sys
