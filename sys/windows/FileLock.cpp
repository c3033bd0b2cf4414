/*
 * Holds an exclusive lock on a file for as long as the object keeps its handle. Lock waits for
 * another holder while TryLock returns at once, and both go through Take; the destructor unlocks.
 */
#include "sys/FileLock.h"

#include "sys/windows/ErrorNumbers.h"

#include <windows.h>

#include <cerrno>

namespace sys {

struct FileLock::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
};

FileLock::FileLock() : handle(std::make_unique<Handle>()) {}

FileLock::~FileLock() {
    Unlock();
}

int FileLock::Lock(const std::string& path, bool create) {
    return Take(path, create, LOCKFILE_EXCLUSIVE_LOCK);
}

int FileLock::TryLock(const std::string& path, bool create) {
    return Take(path, create, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY);
}

int FileLock::Take(const std::string& path, bool create, int operation) {
    // One object holds one lock at most: the old one goes first, and stays gone if the new one
    // fails.
    Unlock();
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file =
        ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                      create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrorNumber();
    }
    OVERLAPPED start{};
    // Locks the single byte at offset 0, which works for an empty file too. Unlock must name the
    // same range.
    if (!::LockFileEx(file, static_cast<DWORD>(operation), 0, 1, 0, &start)) {
        // The general mapping would turn a lock held elsewhere into EACCES. The code is read
        // before CloseHandle can change it.
        const int error =
            ::GetLastError() == ERROR_LOCK_VIOLATION ? EWOULDBLOCK : LastErrorNumber();
        ::CloseHandle(file);
        return error;
    }
    // Stored only once the lock is taken, so IsHeld never reports a merely opened file.
    handle->file = file;
    return 0;
}

void FileLock::Unlock() {
    if (handle->file != INVALID_HANDLE_VALUE) {
        OVERLAPPED start{};
        ::UnlockFileEx(handle->file, 0, 1, 0, &start);
        ::CloseHandle(handle->file);
        handle->file = INVALID_HANDLE_VALUE;
    }
}

bool FileLock::IsHeld() const {
    return handle->file != INVALID_HANDLE_VALUE;
}

}  // namespace sys
