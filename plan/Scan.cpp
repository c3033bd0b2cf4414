#include "plan/Scan.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "plan/DateName.h"
#include "plan/FileTime.h"
#include "plan/ShotUnits.h"
#include "plan/SourceFolder.h"
#include "plan/Texts.h"
#include "sys/CopyTemporary.h"
#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"
#include "sys/Text.h"

namespace {

int SearchOpenFolder(sys::FolderReader& reader, const std::string& folder, int depth,
                     std::vector<std::string>& files, FolderSearch& search);

// A subfolder the search meets: searched when it can be, else a message row in the form of a
// source that cannot be used.
int SearchSubfolder(const std::string& folder, int depth, std::vector<std::string>& files,
                    FolderSearch& search) {
    if (folder.size() >= sys::LongestPath()) {
        search.messages.push_back(texts::PathTooLong(folder));
        return 0;
    }
    sys::FolderReader reader(folder);
    if (!reader.IsOpen()) {
        search.messages.push_back(texts::MissingSource(folder));
        return 0;
    }
    return SearchOpenFolder(reader, folder, depth, files, search);
}

// Whether the folder is new to the search, which then remembers it. A folder without an
// identity is searched: it cannot have been met before under another name.
bool EnterOnce(const std::string& folder, FolderSearch& search) {
    const auto identity = sys::IdentityOf(folder);
    return !identity || search.entered.insert(*identity).second;
}

int SearchOpenFolder(sys::FolderReader& reader, const std::string& folder, int depth,
                     std::vector<std::string>& files, FolderSearch& search) {
    if (!EnterOnce(folder, search)) {
        return 0;
    }
    int count = 0;
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        const bool wanted = entry.kind == sys::EntryKind::File ||
                            (entry.kind == sys::EntryKind::Folder && depth > 0);
        if (!entry.nameFits && wanted) {
            // No path reaches it: a name made of look-alikes could be another file's.
            search.messages.push_back(
                texts::NameOutsideCodePage(sys::JoinPath(folder, entry.name)));
        } else if (entry.kind == sys::EntryKind::Folder) {
            if (depth > 0) {
                count +=
                    SearchSubfolder(sys::JoinPath(folder, entry.name), depth - 1, files, search);
            }
        } else if (entry.kind == sys::EntryKind::File && !sys::IsCopyTemporaryName(entry.name)) {
            files.push_back(sys::JoinPath(folder, entry.name));
            ++count;
        }
    }
    return count;
}

}  // namespace

int SearchFolder(const std::string& folder, int depth, std::vector<std::string>& files,
                 FolderSearch& search) {
    sys::FolderReader reader(folder);
    return reader.IsOpen() ? SearchOpenFolder(reader, folder, depth, files, search) : 0;
}

int CollectFiles(const std::string& folder, int depth, std::vector<std::string>& files) {
    FolderSearch search;
    return SearchFolder(folder, depth, files, search);
}

namespace {

struct ScanItem {
    bool isFile = false;
    std::string text;        // the file's full path, or the whole message
    FileTime time{0};        // the time the name comes from; 0 for a message
    std::uint64_t size = 0;  // the file's size, modification time and identity, for its entry
    std::int64_t modified = 0;
    sys::FileIdentity identity{};
    bool identityKnown = false;
};

// Messages first, then files by time (a burst's shots by the fraction of the second they state),
// equal times by path, so that the same folder always plans the same way.
bool PlansBefore(const ScanItem& a, const ScanItem& b) {
    if (a.isFile != b.isFile) {
        return !a.isFile;
    }
    if (a.time.time != b.time.time) {
        return a.time.time < b.time.time;
    }
    if (a.time.nanoseconds != b.time.nanoseconds) {
        return a.time.nanoseconds < b.time.nanoseconds;
    }
    return a.text < b.text;
}

struct PassState {
    std::vector<ScanItem> items;
    FolderSearch search;
    PathName destination;
    bool first = true;
    int longestPath = 0;  // in columns of a fixed-pitch font
};

// The destination of the first source: the one the folder map holds, or the folder itself.
PathName DestinationFor(PlanModel& model, const PathName& folder) {
    const auto known = model.folderMap.find(folder);
    if (known != model.folderMap.end()) {
        // A hand-edited table can map folders while remembering no destination at all.
        if (const PathName* remembered = FindPathById(model.destinations, known->second)) {
            return *remembered;
        }
    }
    PathName& added = FindOrAddPath(model.destinations, folder);
    model.folderMap[folder] = added.GetID();
    return added;
}

void AddFile(PassState& pass, std::string path) {
    // The identity comes with the status, in the one call it costs.
    const auto found = sys::StatusAndIdentityOf(path);
    if (!found || !found->status.isFile) {
        pass.items.push_back(
            {false, found ? texts::NotAFile(path) : texts::MissingSource(path), 0});
        return;
    }
    const sys::FileStatus& status = found->status;
    pass.longestPath = std::max(pass.longestPath, sys::DisplayWidth(path));
    pass.items.push_back({true, std::move(path), status.modified, status.size, status.modified,
                          found->identity.value_or(sys::FileIdentity{}),
                          found->identity.has_value()});
}

void ScanFolder(IListBoxView& view, PlanModel& model, PassState& pass, const std::string& path,
                int depth) {
    if (depth <= 0) {
        return;
    }
    if (const auto identity = sys::IdentityOf(path);
        identity && pass.search.entered.contains(*identity)) {
        return;  // searched already, from another source
    }
    std::vector<std::string> files;
    const int found = SearchFolder(path, depth - 1, files, pass.search);
    for (std::string& message : pass.search.messages) {
        pass.items.push_back({false, std::move(message), 0});
    }
    pass.search.messages.clear();
    if (found == 0) {
        view.AddRow(MakeMessageRow(texts::NothingFound(path)));
        return;
    }
    for (std::string& file : files) {
        if (!model.excluded.contains(file)) {
            AddFile(pass, std::move(file));
        }
    }
}

void ScanSource(IListBoxView& view, PlanModel& model, PassState& pass, const std::string& path,
                int depth) {
    if (path.size() >= sys::LongestPath()) {
        pass.items.push_back({false, texts::PathTooLong(path), 0});
        return;
    }
    const auto status = SourceStatus(path);
    if (!status) {
        pass.items.push_back({false, texts::MissingSource(path), 0});
        return;
    }
    if (pass.first) {
        pass.destination = DestinationFor(model, FolderOfSource(path, status->isFolder));
        pass.first = false;
    }
    if (status->isFolder) {
        ScanFolder(view, model, pass, path, depth);
        return;
    }
    if (!status->isFile) {
        pass.items.push_back({false, texts::NotAFile(path), 0});
        return;
    }
    if (!model.excluded.contains(path)) {
        AddFile(pass, path);
    }
}

// Gives every file item its time by source, reading files on several threads: reading a capture
// time waits on the disk and parses, and each item is read by one thread alone.
void ReadTimes(std::vector<ScanItem>& items, TimeSource source, VideoTime videoTime) {
    if (source == TimeSource::Modified) {
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < items.size(); i = next++) {
            ScanItem& item = items[i];
            if (item.isFile) {
                item.time = TimeOfFile(item.text, item.modified, source, videoTime);
            }
        }
    };
    constexpr std::size_t kItemsPerThread = 64;  // fewer are read faster than a thread starts
    const std::size_t wanted = std::min<std::size_t>(
        std::max(1U, std::thread::hardware_concurrency()) * 2, items.size() / kItemsPerThread);
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads: the ones there are do the rest
        }
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

// Gives the entries planned from first on the status the scan read of their sources.
void NoteStatus(std::vector<RenameEntry>& entries, std::size_t first, const ScanItem& item,
                const std::string& source) {
    for (std::size_t i = first; i < entries.size(); ++i) {
        if (entries[i].source == source) {
            entries[i].size = item.size;
            entries[i].modified = item.modified;
            entries[i].statusKnown = true;
            entries[i].identityKnown = item.identityKnown;
            entries[i].identity = item.identity;
        }
    }
}

std::vector<std::string_view> FilePaths(const std::vector<ScanItem>& items) {
    std::vector<std::string_view> paths(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].isFile) {
            paths[i] = items[i].text;
        }
    }
    return paths;
}

std::vector<std::int64_t> FileTimes(const std::vector<ScanItem>& items) {
    std::vector<std::int64_t> times(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        times[i] = items[i].time.time;
    }
    return times;
}

// The statuses of the pass's files, for telling look-alike files apart.
SharedStatuses StatusesOf(const std::vector<ScanItem>& items) {
    std::vector<SharedStatuses::Status> statuses;
    for (const ScanItem& item : items) {
        if (item.isFile) {
            statuses.emplace_back(item.modified, item.size);
        }
    }
    return SharedStatuses(std::move(statuses));
}

// Where in unit.members the photo lies whose time names the unit: the oldest of its photos,
// where a photo's own capture time wins over another's modification time.
std::size_t LeadOf(const ShotUnit& unit, const std::vector<ScanItem>& items) {
    for (std::size_t k = 0; k < unit.photoCount; ++k) {
        if (!items[unit.members[k]].time.fellBack) {
            return k;
        }
    }
    return 0;
}

// Plans the unit, the lead first. A photo's row says its name came from a modification time by
// its own time; a companion's (a sidecar, a Live Photo's video), which has no say in the name, by
// the lead's.
void PlanMembers(IListBoxView& view, PlanModel& model, PassState& pass, const ShotUnit& unit,
                 std::size_t lead, const PlanOptions& options, ExistingNames& existingNames,
                 const SharedStatuses& sharedStatuses) {
    std::vector<std::size_t> members = unit.members;
    std::rotate(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(lead),
                members.begin() + static_cast<std::ptrdiff_t>(lead) + 1);
    const FileTime time = pass.items[members.front()].time;
    std::vector<UnitSource> sources;
    sources.reserve(members.size());
    for (std::size_t k = 0; k < members.size(); ++k) {
        ScanItem& item = pass.items[members[k]];
        const bool isPhoto = k < unit.photoCount;
        sources.push_back({std::move(item.text), isPhoto ? item.time.fellBack : time.fellBack});
    }
    const std::size_t first = model.entries.size();
    PlanUnit(view, model.copyMode, model.entries, sources, time, options, pass.destination,
             &existingNames, &sharedStatuses);
    for (std::size_t k = 0; k < members.size(); ++k) {
        NoteStatus(model.entries, first, pass.items[members[k]], sources[k].path);
    }
}

}  // namespace

void BuildPlan(IListBoxView& view, PlanModel& model, const PlanOptions& options) {
    view.Clear();
    model.entries.clear();

    PassState pass;
    for (const PathName& source : model.sources) {
        ScanSource(view, model, pass, source.GetPath(), options.depth);
    }
    ReadTimes(pass.items, options.timeSource, options.videoTime);
    std::sort(pass.items.begin(), pass.items.end(), PlansBefore);
    view.SetColumnWidth(0, pass.longestPath);

    ExistingNames existingNames;
    const SharedStatuses sharedStatuses = StatusesOf(pass.items);
    const ShotGrouping grouping =
        options.pairs ? GroupShots(FilePaths(pass.items), FileTimes(pass.items)) : ShotGrouping{};
    for (std::size_t i = 0; i < pass.items.size(); ++i) {
        ScanItem& item = pass.items[i];
        if (!item.isFile) {
            view.AddRow(MakeMessageRow(std::move(item.text)));
            continue;
        }
        const int unit = grouping.unitOf.empty() ? -1 : grouping.unitOf[i];
        if (unit < 0) {
            const std::size_t first = model.entries.size();
            PlanFile(view, model.copyMode, model.entries, item.text, item.time, options,
                     pass.destination, &existingNames, &sharedStatuses);
            NoteStatus(model.entries, first, item, item.text);
            std::string().swap(item.text);  // the row and the entry hold their own copies
            continue;
        }
        const ShotUnit& shots = grouping.units[static_cast<std::size_t>(unit)];
        const std::size_t lead = LeadOf(shots, pass.items);
        if (shots.members[lead] == i) {  // a unit comes at the time that names it
            PlanMembers(view, model, pass, shots, lead, options, existingNames, sharedStatuses);
        }
    }
}
