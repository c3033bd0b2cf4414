#include "sys/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// The kernel's copy (which clones where the file system can) of the size bytes the source had
// when it was opened (to its end where it said 0, as files of some file systems do); plain reads
// and writes where the kernel cannot copy between these two files. No call is spent to find the
// end that the size already tells.
int CopyContents(int in, int out, std::uint64_t size) {
    std::uint64_t copiedAll = 0;
    while (size == 0 || copiedAll < size) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied == 0) {
            return 0;  // the source shrank
        }
        if (copied > 0) {
            copiedAll += static_cast<std::uint64_t>(copied);
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (copiedAll == 0 && (errno == EXDEV || IsUnsupported(errno))) {
            return CopyWithReadWrite(in, out);
        }
        return errno;
    }
    return 0;
}

// Opens the source name in the folder open as folderFd for reading without waiting (a pipe
// would block the run) and without following a link at its last step, then checks that what was
// opened is a regular file. A link is followed only when what it leads to is a regular file.
// Returns the descriptor or -errno.
int OpenRegularFile(int folderFd, const char* name, struct stat& status) {
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(folderFd, name, kFlags | O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP) {
        struct stat target {};
        if (::fstatat(folderFd, name, &target, 0) != 0) {
            return -errno;
        }
        if (!S_ISREG(target.st_mode)) {
            return -kNotAFile;
        }
        fd = ::openat(folderFd, name, kFlags);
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

// Whether path is a regular file, or a link to one, as a rename finds it, and the file of
// identity planned where that is given (ENOENT for another). One status query, two for a link: a
// rename works by name, so opening the file would make it no safer.
int CheckSource(const std::string& path, const std::optional<FileIdentity>& planned) {
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        return errno;
    }
    if (S_ISLNK(own.st_mode) && ::stat(path.c_str(), &own) != 0) {
        return kNotAFile;  // a broken link
    }
    if (!S_ISREG(own.st_mode)) {
        return kNotAFile;
    }
    const FileIdentity found{static_cast<std::uint64_t>(own.st_dev),
                             static_cast<std::uint64_t>(own.st_ino)};
    return planned && found != *planned ? ENOENT : 0;
}

// Takes back the link to made of from, only while to is still that link: another program may
// have put a file of its own there since.
void RemoveOwnLink(const std::string& from, const std::string& to) {
    struct stat source {};
    struct stat link {};
    if (::lstat(from.c_str(), &source) == 0 && ::lstat(to.c_str(), &link) == 0 &&
        source.st_dev == link.st_dev && source.st_ino == link.st_ino) {
        ::unlink(to.c_str());
    }
}

// Moves from to to, never replacing: the checks are the caller's.
int MoveNoReplace(const std::string& from, const std::string& to) {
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
        RemoveOwnLink(from, to);
        return unlinkError;
    }
    return 0;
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

// Fills out with the source's bytes, permission bits and times. bits are out's permission bits
// as made: a file made with the source's own needs no call to set them.
int WriteCopy(int in, const struct stat& source, int out, mode_t bits) {
    if (const int error = CopyContents(in, out, static_cast<std::uint64_t>(source.st_size));
        error != 0) {
        return error;
    }
    if ((bits & 0777) != (source.st_mode & 0777) && ::fchmod(out, source.st_mode & 0777) != 0) {
        return errno;
    }
    const std::array<timespec, 2> times{source.st_atim, source.st_mtim};
    if (::futimens(out, times.data()) != 0) {
        return errno;
    }
    return 0;
}

// The identity and the permission bits of the new file out: -errno when they cannot be read.
int StatusOfNew(int out, FileIdentity& identity, mode_t& bits) {
    struct stat made {};
    if (::fstat(out, &made) != 0) {
        return -errno;
    }
    identity = {static_cast<std::uint64_t>(made.st_dev), static_cast<std::uint64_t>(made.st_ino)};
    bits = made.st_mode;
    return 0;
}

// The names a copy is given in turn: to, then what namer says after each one found taken.
// Each is told to namer before the copy has it. Names outside to's folder are refused (EXDEV).
template <typename Give>
CopyResult GiveName(const std::string& to, const FileIdentity& made, std::int64_t born,
                    CopyNamer& namer, Give give) {
    std::string name = to;
    for (;;) {
        if (FolderViewOf(name) != FolderViewOf(to)) {
            return {EXDEV, std::nullopt, {}};
        }
        if (const int error = namer.Naming(name, made, born); error != 0) {
            return {error, std::nullopt, {}};
        }
        const int error = give(name);
        if (error == 0) {
            return {0, made, std::move(name)};
        }
        auto next = error == EEXIST ? namer.AfterTaken(name) : std::nullopt;
        if (!next) {
            return {error, std::nullopt, {}};
        }
        name = std::move(*next);
    }
}

// A namer that records nothing and knows no other name.
class PlannedNameOnly final : public CopyNamer {
public:
    int Naming(const std::string&, const FileIdentity&, std::int64_t) override { return 0; }
    std::optional<std::string> AfterTaken(const std::string&) override { return std::nullopt; }
};

// Where the file system refuses unnamed files: a named temporary, published when whole.
CopyResult CopyThroughNamedTemporary(int in, const struct stat& source, const std::string& to,
                                     CopyNamer& namer) {
    std::string temporary;
    const int created = CreateNamedTemporary(FolderOf(to), temporary);
    if (created < 0) {
        return {-created, std::nullopt, {}};
    }
    FileDescriptor out(created);
    FileIdentity made;
    mode_t bits = 0;
    int error = -StatusOfNew(out.Get(), made, bits);
    error = error != 0 ? error : WriteCopy(in, source, out.Get(), bits);
    const std::int64_t born = BirthOfAt(out.Get(), "", AT_EMPTY_PATH).value_or(0);
    if (const int closeError = out.Close(); error == 0) {
        error = closeError;
    }
    CopyResult result{error, std::nullopt, {}};
    if (error == 0) {
        result = GiveName(to, made, born, namer,
                          [&](const std::string& name) { return PublishNamed(temporary, name); });
    }
    if (result.error != 0) {
        ::unlink(temporary.c_str());
    }
    return result;
}

}  // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
    if (const int error = CheckSource(from, std::nullopt); error != 0) {
        return error;
    }
    return MoveNoReplace(from, to);
}

int RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

namespace {

// The entries of a folder are trusted this long after they were read; then they are read again.
constexpr auto kListingLife = std::chrono::milliseconds(100);
// A folder is read once this many of its sources were met since it was last read (and at least
// an eighth of its entries then): a listing costs about what a few status queries cost per
// entry, so a plan that goes from folder to folder never pays more for the listings than for
// the status queries they spare.
constexpr std::size_t kMetBeforeReading = 8;

struct ListedEntry {
    std::uint64_t index = 0;  // the file number
    unsigned char type = DT_UNKNOWN;
};

// The entries of one folder, as the system listed them.
struct FolderListing {
    bool read = false;  // entries hold the folder's entries as they were at readAt
    std::chrono::steady_clock::time_point readAt;
    std::uint64_t device = 0;
    std::size_t metSinceRead = 0;                               // sources met in the folder
    std::vector<char> bytes;                                    // the system's records
    std::unordered_map<std::string_view, ListedEntry> entries;  // names point into bytes

    bool Fresh(std::chrono::steady_clock::time_point now) const {
        return read && now - readAt <= kListingLife;
    }

    bool WorthReading() const {
        return metSinceRead >= std::max(kMetBeforeReading, entries.size() / 8);
    }

    void Read(const std::string& folder, std::chrono::steady_clock::time_point now) {
        read = false;
        metSinceRead = 0;
        entries.clear();
        readAt = now;
        const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat status {};
        if (fd.Get() < 0 || ::fstat(fd.Get(), &status) != 0) {
            return;
        }
        device = static_cast<std::uint64_t>(status.st_dev);
        std::size_t used = 0;
        for (;;) {
            bytes.resize(std::max<std::size_t>(bytes.size(), used + (32 << 10)));
            const ssize_t got = ::getdents64(fd.Get(), bytes.data() + used, bytes.size() - used);
            if (got < 0) {
                return;
            }
            if (got == 0) {
                break;
            }
            used += static_cast<std::size_t>(got);
        }
        bytes.resize(used);
        bytes.shrink_to_fit();
        // Only now, when bytes no longer moves, are the names pointed at.
        for (std::size_t at = 0; at < used;) {
            const auto* record = reinterpret_cast<const struct dirent64*>(bytes.data() + at);
            entries[record->d_name] = {static_cast<std::uint64_t>(record->d_ino), record->d_type};
            at += record->d_reclen;
        }
        read = true;
    }

    // Whether the folder's entry proves name the regular file of identity planned.
    bool Proves(std::string_view name, const std::optional<FileIdentity>& planned) const {
        const auto found = entries.find(name);
        if (!read || found == entries.end() || found->second.type != DT_REG) {
            return false;
        }
        return !planned || (planned->device == device && planned->index == found->second.index);
    }
};

}  // namespace

// The listings of the folders of the sources met so far.
struct SourceRenamer::Listing {
    std::unordered_map<std::string, FolderListing> folders;
    std::string lastFolder;
    FolderListing* last = nullptr;  // the listing of lastFolder

    FolderListing& Of(std::string_view folder) {
        if (last == nullptr || folder != lastFolder) {
            lastFolder.assign(folder);
            last = &folders[lastFolder];
        }
        return *last;
    }
};

SourceRenamer::SourceRenamer() : listing(std::make_unique<Listing>()) {}

SourceRenamer::~SourceRenamer() = default;

int SourceRenamer::Rename(const std::string& from, const std::string& to,
                          const std::optional<FileIdentity>& planned) {
    const std::size_t slash = from.rfind('/');
    if (slash != std::string::npos) {
        const std::string_view folder(from.data(), slash == 0 ? 1 : slash);
        const std::string_view name = std::string_view(from).substr(slash + 1);
        FolderListing& entries = listing->Of(folder);
        ++entries.metSinceRead;
        const auto now = std::chrono::steady_clock::now();
        if (!entries.Fresh(now) && entries.WorthReading()) {
            entries.Read(listing->lastFolder, now);
        }
        if (entries.Fresh(now) && entries.Proves(name, planned)) {
            return MoveNoReplace(from, to);
        }
    }
    if (const int error = CheckSource(from, planned); error != 0) {
        return error;
    }
    return MoveNoReplace(from, to);
}

int CopyNoOverwrite(const std::string& from, const std::string& to) {
    return Copier().Copy(from, to).error;
}

// The folders the last copy came from and went into, open, and the way this process names
// unnamed files.
struct Copier::Destination {
    LastFolder sourceFolder;
    LastFolder folder;
    UnnamedLink link = UnnamedLink::ByDescriptor;
};

Copier::Copier() : destination(std::make_unique<Destination>()) {}

Copier::~Copier() = default;

CopyResult Copier::Copy(const std::string& from, const std::string& to) {
    PlannedNameOnly planned;
    return Copy(from, to, planned);
}

CopyResult Copier::Copy(const std::string& from, const std::string& to, CopyNamer& namer) {
    const int sourceFolderFd = destination->sourceFolder.Open(FolderViewOf(from));
    if (sourceFolderFd < 0) {
        return {-sourceFolderFd, std::nullopt, {}};
    }
    // The names of from and to end where their paths end.
    struct stat source {};
    const int opened = OpenRegularFile(sourceFolderFd, NameOf(from).data(), source);
    if (opened < 0) {
        return {-opened, std::nullopt, {}};
    }
    FileDescriptor in(opened);
    const int folderFd = destination->folder.Open(FolderViewOf(to));
    if (folderFd < 0) {
        return {-folderFd, std::nullopt, {}};
    }
    // A destination that exists is refused when the copy is given its name, which never
    // replaces: a query before the copy would cost every copy a call to spare a rare failure.
    const int unnamed = CreateUnnamedAt(folderFd, source.st_mode & 0777);
    if (unnamed < 0 && (IsUnsupported(-unnamed) || -unnamed == EISDIR)) {
        return CopyThroughNamedTemporary(in.Get(), source, to, namer);
    }
    if (unnamed < 0) {
        return {-unnamed, std::nullopt, {}};
    }
    FileDescriptor out(unnamed);
    FileIdentity made;
    mode_t bits = 0;
    int error = -StatusOfNew(out.Get(), made, bits);
    error = error != 0 ? error : WriteCopy(in.Get(), source, out.Get(), bits);
    if (error != 0) {
        return {error, std::nullopt, {}};
    }
    // Until it is named the copy has no name at all: a kill leaves nothing behind.
    const std::int64_t born = BirthOfAt(out.Get(), "", AT_EMPTY_PATH).value_or(0);
    return GiveName(to, made, born, namer, [&](const std::string& name) {
        return LinkUnnamedAt(out.Get(), folderFd, NameOf(name).data(), destination->link);
    });
}

}  // namespace sys
