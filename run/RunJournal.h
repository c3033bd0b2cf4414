#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "run/IRunRecorder.h"
#include "run/JournalFormat.h"
#include "sys/AppendFile.h"
#include "sys/FileLock.h"

// The journals of the runs, kept in one folder (the data folder) as "run-NNNNNNNN.journal",
// numbered in the order the runs began. The newest few are kept, older ones removed.
inline constexpr std::size_t kJournalsKept = 5;

// The lock file of the journal at path: held by the run while it lasts, and by an undo.
std::string JournalLockPath(const std::string& journal);

// The journals in folder (which ends with its separator), oldest first. No failure: an
// unreadable folder has none.
std::vector<std::string> JournalPaths(const std::string& folder);

// What the journal at path says (its marks alone with marksOnly); nothing when it cannot be
// read or is not a journal.
std::optional<JournalContents> ReadJournal(const std::string& path, bool marksOnly = false);

// Writes the journal of one run into folder: the plan, with each source's size and time, before
// the first operation, then each outcome as it happens. The plan is on the disk before the
// first operation; the outcomes are written and flushed in batches (a kill or a power loss may
// lose the last batch, which the undo then reads from the disk). A run without operations writes
// none. A journal whose plan cannot be made durable stops the run before it starts (Planned's
// error); one that fails later stops short, and is read as far as it goes. The journal's lock is
// held until the run ends, which tells a run still going from one that was killed.
class RunJournal final : public IRunRecorder {
public:
    explicit RunJournal(std::string folder);

    void InFolders(const std::vector<RunFolder>& folders) override;
    void FoldersFollow(const std::string& pattern) override;
    void Remembers(const std::vector<std::string>& sources,
                   const std::vector<RememberedFolder>& remembered) override;
    int Planned(const std::vector<PlannedOperation>& operations) override;
    int PlannedInPlace(std::span<const PlannedOperation* const> operations) override;
    int MakingFolder(const std::string& temporary) override;
    int MadeFolder(const RunFolder& folder) override;
    int Giving(std::size_t index, const sys::FileIdentity& identity, std::int64_t born,
               const std::string& path, bool planned) override;
    void Done(std::size_t index, int error, const std::optional<sys::FileIdentity>& copy) override;
    void Ended() override;

    // The journal made by Planned; empty when none could be made.
    const std::string& Path() const { return path; }

private:
    int Create();
    void Write(std::string_view lines);
    void WritePending();
    void RemoveOldJournals() const;

    std::string folder;
    std::vector<RunFolder> runFolders;
    std::string folderPattern;
    std::vector<std::string> runSources;
    std::vector<RememberedFolder> runRemembered;
    std::string path;
    sys::AppendFile file;
    sys::FileLock lock;
    std::size_t operationCount = 0;
    std::string pending;  // outcomes not yet handed to the system
    std::size_t pendingCount = 0;
    std::chrono::steady_clock::time_point lastSync;
};
