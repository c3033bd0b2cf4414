#include "sys/FileOps.h"

#include "sys/windows/ErrorNumbers.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "sys/CopyTemporary.h"
#include "sys/windows/WideNames.h"

namespace sys {

namespace {

// The folder part of path with its separator ("" for a bare name). Lead bytes are the
// system's, since the system reads the path.
std::string FolderOf(const std::string& path) {
    std::size_t folderEnd = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (::IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < path.size()) {
            ++i;
        } else if (c == '\\' || c == '/' || (c == ':' && i == 1)) {
            folderEnd = i + 1;
        }
    }
    return path.substr(0, folderEnd);
}

bool Exists(const std::string& path) {
    return ::GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether path leads to a file on a disk: not a folder, a device (CON, NUL, COM1) or a pipe.
int CheckRegularFile(const std::string& path) {
    const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrorNumber();
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK &&
                      ::GetFileInformationByHandle(file, &info) != 0 &&
                      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    ::CloseHandle(file);
    return disk ? 0 : kNotAFile;
}

// Writes the finished temporary's data to the disk before it gets its name; a read-only copy is
// made writable for as long as that takes.
int FlushToDisk(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
    const bool readOnly =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly) {
        ::SetFileAttributesW(SystemPath(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    int error = file == INVALID_HANDLE_VALUE ? LastErrorNumber() : 0;
    if (error == 0 && !::FlushFileBuffers(file)) {
        error = LastErrorNumber();
    }
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
    }
    if (readOnly) {
        ::SetFileAttributesW(SystemPath(path).c_str(), attributes);
    }
    return error;
}

// Copies from to a new temporary file beside to; fills temporary with its name.
int CopyToTemporary(const std::string& from, const std::string& to, std::string& temporary) {
    const std::string folder = FolderOf(to);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = CopyTemporaryName(folder);
        if (::CopyFileW(SystemPath(from).c_str(), SystemPath(temporary).c_str(), TRUE)) {
            return 0;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            return ErrorNumberOf(error);
        }
    }
    return EEXIST;
}

}  // namespace

// A move without the flag to replace never replaces: an existing destination gives EEXIST. The
// wide call takes the long paths a run may have made.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (const int error = CheckRegularFile(from); error != 0) {
        return error;
    }
    if (::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), 0)) {
        return 0;
    }
    return LastErrorNumber();
}

int RemoveFile(const std::string& path) {
    return ::DeleteFileW(SystemPath(path).c_str()) ? 0 : LastErrorNumber();
}

// No listing here: each source's identity is read on its own, where the plan read one.
struct SourceRenamer::Listing {};

SourceRenamer::SourceRenamer() : listing(std::make_unique<Listing>()) {}

SourceRenamer::~SourceRenamer() = default;

int SourceRenamer::Rename(const std::string& from, const std::string& to,
                          const std::optional<FileIdentity>& planned) {
    if (planned) {
        const auto found = IdentityOf(from);
        if (found && *found != *planned) {
            return ENOENT;
        }
    }
    return RenameNoReplace(from, to);
}

// The system's copy keeps the modification time and the attributes. It writes under a
// temporary name, reaches the disk, and a move that never replaces publishes the finished copy.
int CopyNoOverwrite(const std::string& from, const std::string& to) {
    if (const int error = CheckRegularFile(from); error != 0) {
        return error;
    }
    if (Exists(to)) {
        return EEXIST;
    }
    std::string temporary;
    if (const int error = CopyToTemporary(from, to, temporary); error != 0) {
        return error;
    }
    int error = FlushToDisk(temporary);
    if (error == 0 && ::MoveFileExW(SystemPath(temporary).c_str(), SystemPath(to).c_str(),
                                    MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    if (error == 0) {
        error = LastErrorNumber();
    }
    // The copy took over a read-only attribute of the source, which would keep it from going.
    ::SetFileAttributesW(SystemPath(temporary).c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(SystemPath(temporary).c_str());
    return error;
}

// Nothing kept from copy to copy here: each copy names its paths in full.
struct Copier::Destination {};

Copier::Copier() : destination(std::make_unique<Destination>()) {}

Copier::~Copier() = default;

CopyResult Copier::Copy(const std::string& from, const std::string& to) {
    if (const int error = CopyNoOverwrite(from, to); error != 0) {
        return {error, std::nullopt, {}};
    }
    return {0, IdentityOf(to), {}};
}

namespace {

// Gives the finished temporary of identity made the name to, or the next name namer gives for
// each one found taken; each name is told to namer before the copy has it.
CopyResult NameTemporary(const std::string& temporary, const std::string& to,
                         const FileIdentity& made, CopyNamer& namer) {
    const std::int64_t born = BirthOf(temporary).value_or(0);
    std::string name = to;
    for (;;) {
        if (FolderOf(name) != FolderOf(to)) {
            return {EXDEV, std::nullopt, {}};
        }
        if (const int error = namer.Naming(name, made, born); error != 0) {
            return {error, std::nullopt, {}};
        }
        if (::MoveFileExW(SystemPath(temporary).c_str(), SystemPath(name).c_str(),
                          MOVEFILE_WRITE_THROUGH)) {
            return {0, made, std::move(name)};
        }
        const int error = LastErrorNumber();
        auto next = error == EEXIST ? namer.AfterTaken(name) : std::nullopt;
        if (!next) {
            return {error, std::nullopt, {}};
        }
        name = std::move(*next);
    }
}

}  // namespace

// As CopyNoOverwrite, the temporary's identity told to namer before each name it is given.
CopyResult Copier::Copy(const std::string& from, const std::string& to, CopyNamer& namer) {
    if (const int error = CheckRegularFile(from); error != 0) {
        return {error, std::nullopt, {}};
    }
    std::string temporary;
    if (const int error = CopyToTemporary(from, to, temporary); error != 0) {
        return {error, std::nullopt, {}};
    }
    const auto made = IdentityOf(temporary);
    int error = made ? FlushToDisk(temporary) : EIO;
    CopyResult result{error, std::nullopt, {}};
    if (error == 0) {
        result = NameTemporary(temporary, to, *made, namer);
    }
    if (result.error != 0) {
        // The copy took over a read-only attribute of the source, which would keep it from going.
        ::SetFileAttributesW(SystemPath(temporary).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(SystemPath(temporary).c_str());
    }
    return result;
}

}  // namespace sys
