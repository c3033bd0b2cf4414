#pragma once

#include <memory>
#include <string>

namespace sys {

// An exclusive lock that cooperating processes take on one lock file, so that they take turns
// (flock on POSIX systems, LockFileEx on Windows). The system drops it when its holder ends, so
// a killed holder never leaves a table locked; the lock file itself stays for the next holder.
class FileLock {
public:
    FileLock();
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits until no other holder has the lock on the file at path, then holds it until Unlock
    // or the end of the object. With create, a missing lock file is made empty. Returns 0, or
    // the C error number of the step that failed (ENOENT for a missing file without create);
    // nothing is held then.
    [[nodiscard]] int Lock(const std::string& path, bool create);
    // The same without waiting: EWOULDBLOCK while another holder has the lock.
    [[nodiscard]] int TryLock(const std::string& path, bool create);
    void Unlock();
    bool IsHeld() const;

private:
    int Take(const std::string& path, bool create, int operation);

    struct Handle;
    std::unique_ptr<Handle> handle;
};

}  // namespace sys
