#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plan/DestinationChoice.h"
#include "plan/PlannedOperation.h"
#include "sys/FileSystem.h"

// A folder a run was given (a source's, or the destination it copies into): every path of its
// operations lies in one of them. Its identity, links followed, as the run found it.
struct RunFolder {
    std::string path;
    std::optional<sys::FileIdentity> identity;
};

// What a run tells a record of its operations as it goes, so that the run can be taken back
// later, even after the process was killed. The keeping of the record is the implementer's.
class IRunRecorder {
public:
    virtual ~IRunRecorder() = default;

    // Once, before Planned: the folders the run was given. This one keeps nothing.
    virtual void InFolders(const std::vector<RunFolder>& folders) { (void)folders; }
    // Once, before Planned, when the run's folders follow a folder pattern (PlanModel): the
    // pattern as written. This one keeps nothing.
    virtual void FoldersFollow(const std::string& pattern) { (void)pattern; }
    // Once, before Planned: the sources as the user gave them, and what the run remembers for
    // each source folder beside what was remembered before it. This one keeps nothing.
    virtual void Remembers(const std::vector<std::string>& sources,
                           const std::vector<RememberedFolder>& remembered) {
        (void)sources;
        (void)remembered;
    }
    // Once, before the first operation: every operation the run may carry out, in order. 0 when
    // the record holds them, else the C error number: the run then touches nothing.
    [[nodiscard]] virtual int Planned(const std::vector<PlannedOperation>& operations) = 0;
    // The same, for operations that stay where they are until Ended: a recorder may read them
    // there rather than copy them all. This one copies them and hands them to Planned.
    // A recorder that wraps another derives from ForwardingRecorder (run/ForwardingRecorder.h).
    [[nodiscard]] virtual int PlannedInPlace(std::span<const PlannedOperation* const> operations) {
        std::vector<PlannedOperation> copied;
        copied.reserve(operations.size());
        for (const PlannedOperation* operation : operations) {
            copied.push_back(*operation);
        }
        return Planned(copied);
    }
    // Before the run makes a folder (a date folder) under the temporary name temporary: 0 when
    // the record holds it, else the C error number (the run then makes none and fails the file).
    // This one keeps nothing.
    [[nodiscard]] virtual int MakingFolder(const std::string& temporary) {
        (void)temporary;
        return 0;
    }
    // When the folder made under its temporary name has folder's identity, before it is moved to
    // folder's path and any file goes in: 0 when the record holds it, else the C error number
    // (the run then removes the folder again and fails the file). This one keeps nothing.
    [[nodiscard]] virtual int MadeFolder(const RunFolder& folder) {
        (void)folder;
        return 0;
    }
    // Before the file of operation number index, of identity file, born then (sys::BirthOf; 0
    // where unknown), is given path: for a copy each name it is given, the planned one too
    // (planned), so that a kill never leaves a file of another program at the planned name taken
    // for the run's; for a rename a name other than the planned one; and for a file already
    // named that moves on with its unit to a later number. 0 when the record holds it (on the
    // disk, for a name other than the planned one), else the C error number: the file is then
    // not given the name. This one keeps nothing.
    [[nodiscard]] virtual int Giving(std::size_t index, const sys::FileIdentity& file,
                                     std::int64_t born, const std::string& path, bool planned) {
        (void)index;
        (void)file;
        (void)born;
        (void)path;
        (void)planned;
        return 0;
    }
    // Right after operation number index (of Planned's list) was tried: 0 when it succeeded, else
    // the C error number; copy is the identity of the file a copy made (nothing for a rename, or
    // where it could not be read).
    virtual void Done(std::size_t index, int error,
                      const std::optional<sys::FileIdentity>& copy) = 0;
    // Once, when the run is over (also after an abort).
    virtual void Ended() = 0;
};
