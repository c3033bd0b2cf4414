#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "plan/WorkerPool.h"
#include "sys/FileSystem.h"
#include "sys/FolderListing.h"

// What the walk read of one entry of a folder, links followed.
struct WalkedEntry {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    sys::FileIdentity identity{};
    std::int32_t child = -1;  // a subfolder's own walked folder, when it was read
    sys::EntryKind kind = sys::EntryKind::Other;
    bool statusRead = false;  // size, modified and identity hold a file's status
    bool regular = false;     // the status is that of a regular file
    bool identityKnown = false;
    bool link = false;  // a link, which a search never follows: its status is not read
};

// One folder as the walk read it.
struct WalkedFolder {
    std::string path;  // as the walk reached it
    int depth = 0;     // how many levels of subfolders below it were read
    bool readable = false;
    std::optional<sys::FileIdentity> identity;
    std::unique_ptr<sys::FolderListing> listing;  // names and kinds; none for a folder read twice
    std::vector<WalkedEntry> entries;             // one for each entry of the listing
};

// Reads folders, the folders below them and the status of every entry on a few threads at once:
// each folder is a job, and the statuses of a large folder are shared out in parts, so that
// storage that answers slowly is asked many things at a time. Each real folder is read once (by
// its identity); which path reaches it first on the threads is left open, so the caller decides
// the paths (plan/Scan.cpp follows the order of a search of one thread).
class FolderWalk {
public:
    // helpers: threads beside the caller's; a thread that cannot be started is done without.
    explicit FolderWalk(std::size_t helpers = kHelpers, WorkerPool::ThreadStarter starter = {});

    // Reads folders, each depth levels of subfolders deep; returns their walked folders.
    std::vector<int> Read(const std::vector<std::string>& folders, int depth);

    const WalkedFolder& At(int index) const { return *folders[static_cast<std::size_t>(index)]; }

    // The walked folder that serves the real folder of index, read at least depth levels deep
    // (read again from path when no reading went that deep); index itself when it has no identity.
    int Deepest(int index, const std::string& path, int depth);

    // How many entries the folders read hold, all told: at least as many as the files found.
    std::size_t EntriesRead() const;

    // Enough threads for storage that answers slowly; local disks answer before they all start.
    static constexpr std::size_t kHelpers = 7;

private:
    int AddFolder(std::string path, int depth);
    void ReadFolder(WorkerPool& pool, int index);
    void ReadStatuses(WorkerPool& pool, int index, std::size_t begin, std::size_t end);
    void ReadChild(WorkerPool& pool, WalkedFolder& folder, WalkedEntry& entry,
                   std::string_view name);
    void Finish(WalkedFolder& folder);

    std::size_t helpers;
    WorkerPool::ThreadStarter starter;
    std::mutex lock;  // guards folders' growth, deepest and pendingParts
    std::vector<std::unique_ptr<WalkedFolder>> folders;
    std::map<sys::FileIdentity, int> deepest;  // real folder -> the walked folder read deepest
    std::map<int, std::size_t> pendingParts;   // folder -> parts of its statuses not yet read
};
