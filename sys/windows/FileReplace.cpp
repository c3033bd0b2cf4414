#include "sys/FileReplace.h"

#include <process.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace sys {

namespace {

// C error numbers as the run time gives them for the system's errors met here.
int ErrorNumberOf(DWORD systemError) {
    switch (systemError) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return EINVAL;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

int LastErrorNumber() {
    return ErrorNumberOf(::GetLastError());
}

// Opens a new file named after path with a unique ending, in the same folder as path.
HANDLE CreateBeside(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + "." + std::to_string(::_getpid()) + "-" + std::to_string(counter++);
        const HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Writes every byte and flushes them to the disk before the name may point at them.
int Fill(HANDLE file, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 20));
        DWORD put = 0;
        if (!::WriteFile(file, bytes.data() + written, chunk, &put, nullptr)) {
            return LastErrorNumber();
        }
        written += put;
    }
    return ::FlushFileBuffers(file) ? 0 : LastErrorNumber();
}

}  // namespace

int ReplaceFileContents(const std::string& path, const std::string& bytes) {
    std::string temporary;
    const HANDLE file = CreateBeside(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrorNumber();
    }
    int error = Fill(file, bytes);
    if (!::CloseHandle(file) && error == 0) {
        error = LastErrorNumber();
    }
    if (error == 0 && !::MoveFileExA(temporary.c_str(), path.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastErrorNumber();
    }
    if (error != 0) {
        ::DeleteFileA(temporary.c_str());
    }
    return error;
}

}  // namespace sys
