/*
 * Reads a whole folder in the constructor and answers from memory afterwards. Names lie one after
 * another in a single buffer, each ended by a null, and entries refer to them by offset. What the
 * listing leaves open, such as the target of a link, is asked later through the folder descriptor,
 * which stays open until Close. After Close the names can still be read, but status and identity
 * queries give nullopt.
 */
#include "sys/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace sys {

namespace {

std::optional<IdentifiedStatus> StatusIn(const struct stat& st) {
    return IdentifiedStatus{
        {S_ISDIR(st.st_mode), static_cast<std::int64_t>(st.st_mtime),
         static_cast<std::uint64_t>(st.st_size), S_ISREG(st.st_mode)},
        FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}};
}

// The kind the listing tells; a link, or no kind at all, is left to the status.
FolderListing::Entry EntryOf(const dirent& found) {
    FolderListing::Entry entry;
    switch (found.d_type) {
        case DT_REG:
            entry.kind = EntryKind::File;
            break;
        case DT_DIR:
            entry.kind = EntryKind::Folder;
            break;
        case DT_LNK:
            entry.link = true;
            entry.kindKnown = false;
            break;
        case DT_UNKNOWN:
            entry.kindKnown = false;
            break;
        default:
            break;  // a device, a pipe, a socket
    }
    return entry;
}

}  // namespace

struct FolderListing::Handle {
    int fd = -1;
};

FolderListing::FolderListing(const std::string& folder) : handle(std::make_unique<Handle>()) {
    handle->fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle->fd < 0) {
        return;
    }
    // A second descriptor for the reading, so that the first stays for the statuses.
    DIR* dir = ::fdopendir(::dup(handle->fd));
    if (dir == nullptr) {
        Close();
        return;
    }
    while (const dirent* found = ::readdir(dir)) {
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) {
            continue;
        }
        Entry entry = EntryOf(*found);
        // An offset stays right when names grows and moves, where a pointer would not. After
        // "a.txt" at 0, the next name starts at 6.
        entry.nameOffset = static_cast<std::uint32_t>(names.size());
        names.append(found->d_name);
        names.push_back('\0');
        entries.push_back(entry);
    }
    ::closedir(dir);
    entries.shrink_to_fit();  // a plan keeps the listings of all its folders
    names.shrink_to_fit();
    // Reached only once the folder was opened and read; both early returns above skip it.
    readable = true;
}

FolderListing::~FolderListing() {
    Close();
}

// Asks the open descriptor, not the path, so the answer is the folder that was listed even if it
// was renamed since.
std::optional<FileIdentity> FolderListing::Identity() const {
    struct stat st {};
    if (handle->fd < 0 || ::fstat(handle->fd, &st) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

// The view points into names, so it must not outlive this listing.
std::string_view FolderListing::NameOf(const Entry& entry) const {
    return names.c_str() + entry.nameOffset;
}

// Follows links and tells the state at the time of the call, so an entry deleted since the listing
// gives nullopt.
std::optional<IdentifiedStatus> FolderListing::StatusOf(const Entry& entry) const {
    struct stat st {};
    if (handle->fd < 0 || ::fstatat(handle->fd, names.c_str() + entry.nameOffset, &st, 0) != 0) {
        return std::nullopt;
    }
    return StatusIn(st);
}

// The listing's record settles most cases without a system call. Only an entry of unknown type is
// queried, and it counts as no link when that fails or after Close.
bool FolderListing::IsLink(const Entry& entry) const {
    if (entry.link || entry.kindKnown) {
        return entry.link;
    }
    struct stat st {};
    return handle->fd >= 0 &&
           ::fstatat(handle->fd, names.c_str() + entry.nameOffset, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(st.st_mode);
}

void FolderListing::Close() {
    if (handle->fd >= 0) {
        ::close(handle->fd);
        // The reset makes a second Close harmless: the destructor calls it again, and by then the
        // number may belong to another open file.
        handle->fd = -1;
    }
}

}  // namespace sys
