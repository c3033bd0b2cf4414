#pragma once

#include <memory>
#include <string>

#include "sys/FileSystem.h"

// What a path names itself, a link at its last step never followed: the proofs an undo needs
// before it removes a file, since a link put at a name would lead a check to another file.
namespace sys {

// Not a C error number: the name no longer names the file held (another file stands there now).
inline constexpr int kNoLongerHeld = 0x10001;

// A regular file opened to be read, without following a link at its name and without waiting
// (a pipe or a device is never read). Its status and identity are those of the file opened: a
// file put at the name later is not this one.
class HeldFile {
public:
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // False when nothing stands at the name, or a link, a folder or another kind of file, or a
    // file that cannot be read.
    bool IsOpen() const;
    // The C error number of the open that failed: ENOENT when nothing stands at the name, ELOOP
    // for a link, sys::kNotAFile's value for what is not a regular file.
    int Error() const;
    const FileStatus& Status() const;
    // Nothing where the file system numbers no files.
    const std::optional<FileIdentity>& Identity() const;

    // Whether this file and other hold the same bytes, each read from its start to its end; false
    // when either cannot be read to its end, so that a doubt never makes them one.
    bool SameBytesAs(HeldFile& other);

    // Removes the name path while it still names this very file (not followed): 0, or the C error
    // number, or kNoLongerHeld when another file stands there now.
    int RemoveName(const std::string& path);

private:
    struct Handle;
    std::unique_ptr<Handle> handle;
};

// Whether path, its last step not followed, is a symbolic link (on Windows, any reparse point:
// a link or a junction). False when nothing stands there.
bool IsLink(const std::string& path);

}  // namespace sys
