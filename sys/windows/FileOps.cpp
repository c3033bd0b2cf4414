#include "sys/FileOps.h"

#include <process.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace sys {

namespace {

// The C error number for a system error, as the run time maps them, so that the texts for 2,
// 13 and 22 read the same for a copy as for a rename. Errors the run time has no number for
// become EIO rather than a misleading "invalid name".
int ErrorNumberOf(DWORD systemError) {
    switch (systemError) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_NO_MORE_FILES:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_CURRENT_DIRECTORY:
        case ERROR_NETWORK_ACCESS_DENIED:
            return EACCES;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
            return EINVAL;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

int LastErrorNumber() {
    return ErrorNumberOf(::GetLastError());
}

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
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Copies from to a new temporary file beside to; fills temporary with its name.
int CopyToTemporary(const std::string& from, const std::string& to, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(to);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + ".veltrane-" + std::to_string(::_getpid()) + "-" +
                    std::to_string(counter++) + ".part";
        if (::CopyFileA(from.c_str(), temporary.c_str(), TRUE)) {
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

// The run time's rename moves without ever replacing: an existing destination gives EEXIST.
int RenameNoReplace(const std::string& from, const std::string& to) {
    errno = 0;
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
}

// The system's copy keeps the modification time and the attributes. It writes under a
// temporary name, and a move that never replaces publishes the finished copy.
int CopyNoOverwrite(const std::string& from, const std::string& to) {
    if (!Exists(from)) {
        return LastErrorNumber();
    }
    if (Exists(to)) {
        return EEXIST;
    }
    std::string temporary;
    if (const int error = CopyToTemporary(from, to, temporary); error != 0) {
        return error;
    }
    if (::MoveFileExA(temporary.c_str(), to.c_str(), 0)) {
        return 0;
    }
    const int error = LastErrorNumber();
    // The copy took over a read-only attribute of the source, which would keep it from going.
    ::SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileA(temporary.c_str());
    return error;
}

}  // namespace sys
