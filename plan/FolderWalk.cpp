#include "plan/FolderWalk.h"

#include <algorithm>
#include <utility>

#include "sys/CopyTemporary.h"
#include "sys/PathSyntax.h"

namespace {

// Statuses read by one job: few enough that a large folder's are read by several threads.
constexpr std::size_t kStatusesPerPart = 256;

}  // namespace

FolderWalk::FolderWalk(std::size_t helpers, WorkerPool::ThreadStarter starter)
    : helpers(helpers), starter(std::move(starter)) {}

int FolderWalk::AddFolder(std::string path, int depth) {
    const std::lock_guard guard(lock);
    auto folder = std::make_unique<WalkedFolder>();
    folder->path = std::move(path);
    folder->depth = depth;
    // The vector holds pointers, so a WalkedFolder keeps its address while other threads add more.
    folders.push_back(std::move(folder));
    return static_cast<int>(folders.size()) - 1;
}

std::vector<int> FolderWalk::Read(const std::vector<std::string>& paths, int depth) {
    WorkerPool pool(helpers, starter);
    std::vector<int> indexes;
    for (const std::string& path : paths) {
        const int index = AddFolder(path, depth);
        indexes.push_back(index);
        // The job refers to the local pool, which therefore has to outlive all jobs.
        pool.Add([this, &pool, index] { ReadFolder(pool, index); });
    }
    pool.Run();
    return indexes;
}

void FolderWalk::ReadFolder(WorkerPool& pool, int index) {
    WalkedFolder* folder = nullptr;
    {
        const std::lock_guard guard(lock);
        folder = folders[static_cast<std::size_t>(index)].get();
    }
    // The listing is read without the lock, so slow storage does not hold up the other threads.
    folder->listing = std::make_unique<sys::FolderListing>(folder->path);
    folder->readable = folder->listing->Readable();
    folder->identity = folder->listing->Identity();
    if (!folder->readable) {
        folder->listing.reset();
        return;
    }
    const std::size_t count = folder->listing->Entries().size();
    {
        const std::lock_guard guard(lock);
        if (folder->identity) {
            const auto [known, added] = deepest.try_emplace(*folder->identity, index);
            if (!added) {
                // A folder first reached with depth 1 and then with 3 is read again and the second
                // index takes over; in the opposite order the second reading is dropped, leaving
                // it readable but without entries.
                if (At(known->second).depth >= folder->depth) {
                    folder->listing.reset();  // read already, deep enough
                    return;
                }
                known->second = index;
            }
        }
        // Rounded up: 600 entries give (600 + 255) / 256 = 3 parts. Set before any part is queued,
        // since each part counts it down.
        pendingParts[index] = (count + kStatusesPerPart - 1) / kStatusesPerPart;
    }
    // Sized once before the parts start, so threads write to separate elements that do not move.
    folder->entries.resize(count);
    // No part would run for an empty folder, so nothing else would close its listing.
    if (count == 0) {
        Finish(*folder);
        return;
    }
    // Starts at the second part: for 600 entries it queues 256 to 512 and 512 to 600, and this
    // thread reads 0 to 256 itself.
    for (std::size_t begin = kStatusesPerPart; begin < count; begin += kStatusesPerPart) {
        const std::size_t end = std::min(count, begin + kStatusesPerPart);
        pool.Add([this, &pool, index, begin, end] { ReadStatuses(pool, index, begin, end); });
    }
    ReadStatuses(pool, index, 0, std::min(count, kStatusesPerPart));
}

void FolderWalk::ReadStatuses(WorkerPool& pool, int index, std::size_t begin, std::size_t end) {
    WalkedFolder* folder = nullptr;
    {
        const std::lock_guard guard(lock);
        folder = folders[static_cast<std::size_t>(index)].get();
    }
    const sys::FolderListing& listing = *folder->listing;
    for (std::size_t i = begin; i < end; ++i) {
        const sys::FolderListing::Entry& listed = listing.Entries()[i];
        WalkedEntry& entry = folder->entries[i];
        entry.kind = listed.kind;
        const std::string_view name = listing.NameOf(listed);
        if (!listed.nameFits) {
            continue;  // no path reaches it
        }
        if (listed.kindKnown && listed.kind != sys::EntryKind::File) {
            if (listed.kind == sys::EntryKind::Folder) {
                ReadChild(pool, *folder, entry, name);
            }
            continue;
        }
        if (listed.kindKnown && sys::IsCopyTemporaryName(name)) {
            continue;  // never planned
        }
        // A link is not followed out of the folders the user gave, nor to a file found anyway.
        if (!listed.kindKnown && listing.IsLink(listed)) {
            entry.kind = sys::EntryKind::Other;
            entry.link = true;
            continue;
        }
        const auto status = listing.StatusOf(listed);
        if (!listed.kindKnown) {
            entry.kind = !status                   ? sys::EntryKind::Other
                         : status->status.isFolder ? sys::EntryKind::Folder
                         : status->status.isFile   ? sys::EntryKind::File
                                                   : sys::EntryKind::Other;
        }
        if (!status || entry.kind == sys::EntryKind::Other) {
            continue;
        }
        if (entry.kind == sys::EntryKind::Folder) {
            ReadChild(pool, *folder, entry, name);
            continue;
        }
        entry.statusRead = true;
        entry.regular = status->status.isFile;
        entry.size = status->status.size;
        entry.modified = status->status.modified;
        entry.identityKnown = status->identity.has_value();
        entry.identity = status->identity.value_or(sys::FileIdentity{});
    }
    bool last = false;
    {
        const std::lock_guard guard(lock);
        last = --pendingParts[index] == 0;
    }
    if (last) {
        Finish(*folder);
    }
}

// A subfolder is read when the folder's depth reaches it and its path is not too long (which the
// caller reports).
void FolderWalk::ReadChild(WorkerPool& pool, WalkedFolder& folder, WalkedEntry& entry,
                           std::string_view name) {
    // With depth 2 the children get 1 and the grandchildren 0, whose own subfolders keep child at
    // -1.
    if (folder.depth <= 0) {
        return;
    }
    std::string path = sys::JoinPath(folder.path, name);
    if (path.size() >= sys::LongestPath()) {
        return;
    }
    // AddFolder takes the lock itself, so the caller must not hold it.
    const int index = AddFolder(std::move(path), folder.depth - 1);
    entry.child = index;
    pool.Add([this, &pool, index] { ReadFolder(pool, index); });
}

void FolderWalk::Finish(WalkedFolder& folder) {
    folder.listing->Close();  // the names stay
}

int FolderWalk::Deepest(int index, const std::string& path, int depth) {
    const WalkedFolder& folder = At(index);
    if (!folder.readable || !folder.identity) {
        return index;
    }
    // Each readable folder with an identity was entered in the map by ReadFolder, so at finds it.
    const int best = deepest.at(*folder.identity);
    if (At(best).depth >= depth) {
        return best;
    }
    const int reread = Read({path}, depth).front();
    // The map is asked again because the new reading may have replaced the entry; a folder that
    // can no longer be read or identified is returned as it is.
    return At(reread).readable && At(reread).identity ? deepest.at(*At(reread).identity) : reread;
}

std::size_t FolderWalk::EntriesRead() const {
    std::size_t count = 0;
    for (const auto& folder : folders) {
        // Unreadable folders and dropped repeat readings have no entries and add nothing, while a
        // folder read again for more depth counts twice.
        count += folder->entries.size();
    }
    return count;
}
