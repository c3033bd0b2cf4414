#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sys/FileSystem.h"

// File operations that never replace or overwrite an existing file. Each returns 0 on success,
// otherwise the C error number of the step that failed (EEXIST when the destination exists), or
// kNotAFile.
namespace sys {

// Not a C error number: the source is not a regular file (a folder, a device, a pipe, a socket,
// or a link to one), so it is neither renamed nor copied.
inline constexpr int kNotAFile = 0x10000;

// Moves the regular file from to to; fails with EEXIST when to exists, which then stays
// untouched. A link to a regular file is moved as the link.
[[nodiscard]] int RenameNoReplace(const std::string& from, const std::string& to);

// Removes the file at path, whatever the length of the path; 0 or the C error number.
int RemoveFile(const std::string& path);

// Renames the sources of a run, each only while it is still the file its plan found: a regular
// file (or a link to one) of the identity the plan read, where it read one. The proof is the
// source's entry in its folder (type and file number), the folder read once for the files that
// the run renames one after another in it, so that a run costs no status query per file beyond
// the plan's; an entry that does not prove it, or a file alone in its folder, is looked at with a
// status query of its own.
class SourceRenamer {
public:
    SourceRenamer();
    ~SourceRenamer();
    SourceRenamer(const SourceRenamer&) = delete;
    SourceRenamer& operator=(const SourceRenamer&) = delete;

    // As RenameNoReplace, and ENOENT when another file than the one planned stands at from.
    [[nodiscard]] int Rename(const std::string& from, const std::string& to,
                             const std::optional<FileIdentity>& planned);

private:
    struct Listing;
    std::unique_ptr<Listing> listing;
};

// Copies the regular file from (or the one a link leads to) to to, keeping the modification time
// and the permission bits. Nothing stands under the destination name until the copy is whole,
// and an existing destination stays untouched. The source is opened without waiting, so a pipe
// or a device is refused, never read. The copy is not yet flushed to the disk: see CopyFlush.
[[nodiscard]] int CopyNoOverwrite(const std::string& from, const std::string& to);

struct CopyResult {
    int error = 0;  // as CopyNoOverwrite's
    // The file the copy made, read from the copy itself before it was named: whatever another
    // program puts at the name later is never taken for it.
    std::optional<FileIdentity> made;
    std::string named;  // the path the copy was given (when the namer chose another)
};

// What a copy asks before it gives its finished file a name, so that the name is on record
// before the file has it, and so that a name another program took meanwhile is followed by the
// next one to try.
class CopyNamer {
public:
    virtual ~CopyNamer() = default;
    // The file of identity made, born then (BirthOf; 0 where unknown), is about to be given path:
    // 0 when that is recorded, else the C error number (the copy then gives it no name and fails
    // with it).
    [[nodiscard]] virtual int Naming(const std::string& path, const FileIdentity& made,
                                     std::int64_t born) = 0;
    // path was found taken: the next path to try, in the same folder; nothing to fail with
    // EEXIST.
    [[nodiscard]] virtual std::optional<std::string> AfterTaken(const std::string& path) = 0;
};

// Copies as CopyNoOverwrite does, one file after another, keeping the folder it last copied into
// open so that a run of copies into one folder costs no walk of its path for each.
class Copier {
public:
    Copier();
    ~Copier();
    Copier(const Copier&) = delete;
    Copier& operator=(const Copier&) = delete;

    [[nodiscard]] CopyResult Copy(const std::string& from, const std::string& to);
    // The same, asking namer before each name the copy is given (to first).
    [[nodiscard]] CopyResult Copy(const std::string& from, const std::string& to, CopyNamer& namer);

private:
    struct Destination;
    std::unique_ptr<Destination> destination;
};

}  // namespace sys
