/*
 * Appends bytes to a file through a Windows handle that the object owns. Create or Open must
 * succeed before Append and Sync, which otherwise return EBADF; failures come back as C error
 * numbers.
 */
#include "sys/AppendFile.h"

#include "sys/windows/ErrorNumbers.h"

#include <windows.h>

#include <cerrno>

namespace sys {

struct AppendFile::Handle {
    explicit Handle(HANDLE file) : file(file) {}
    ~Handle() { ::CloseHandle(file); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE file;
};

namespace {

// Opens path for writes at its end; others may read it meanwhile.
HANDLE OpenForAppend(const std::string& path, DWORD disposition) {
    // Append access without general write access makes the system place each write at the end.
    // Sharing reads alone refuses other writers while the handle is open, and a link at path is
    // opened itself, not followed.
    return ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

AppendFile::AppendFile() = default;
AppendFile::~AppendFile() = default;

int AppendFile::Create(const std::string& path) {
    const HANDLE file = OpenForAppend(path, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrorNumber();
    }
    // Replaces and closes any handle held before; a failed open returns earlier and leaves that
    // one in place.
    handle = std::make_unique<Handle>(file);
    return 0;
}

int AppendFile::Open(const std::string& path) {
    const HANDLE file = OpenForAppend(path, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrorNumber();
    }
    handle = std::make_unique<Handle>(file);
    return 0;
}

bool AppendFile::IsOpen() const {
    return handle != nullptr;
}

int AppendFile::Append(std::string_view bytes) {
    if (!handle) {
        return EBADF;
    }
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit length, so larger data goes in pieces of at most 1 GiB: 2.5 GiB
        // takes three calls when each writes its whole piece.
        const DWORD chunk =
            bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (::WriteFile(handle->file, bytes.data(), chunk, &written, nullptr) == 0) {
            return LastErrorNumber();
        }
        bytes.remove_prefix(written);
    }
    return 0;
}

int AppendFile::Sync() {
    if (!handle) {
        return EBADF;
    }
    return ::FlushFileBuffers(handle->file) != 0 ? 0 : LastErrorNumber();
}

void AppendFile::Close() {
    handle.reset();
}

}  // namespace sys
