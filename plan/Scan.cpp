#include "plan/Scan.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "plan/DateName.h"
#include "plan/FileTime.h"
#include "plan/FolderWalk.h"
#include "plan/MadeAhead.h"
#include "plan/ShotUnits.h"
#include "plan/SourceFolder.h"
#include "plan/Texts.h"
#include "sys/CopyTemporary.h"
#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"
#include "sys/Text.h"

namespace {

// What a search makes of the files it finds: a file lies in a folder (written as the search reached
// it, ending in a separator) under a name of the folder's listing.
class FoundFiles {
public:
    virtual ~FoundFiles() = default;
    virtual void Add(const std::string& folder, const sys::FolderListing& listing, const char* name,
                     const WalkedEntry& entry) = 0;
};

int SearchWalkedFolder(FolderWalk& walk, int index, const std::string& folder, int depth,
                       FoundFiles& found, FolderSearch& search);

// A subfolder the search meets: searched when it can be, else a message row in the form of a
// source that cannot be used.
int SearchSubfolder(FolderWalk& walk, int index, const std::string& folder, int depth,
                    FoundFiles& found, FolderSearch& search) {
    if (folder.size() >= sys::LongestPath()) {
        search.messages.push_back(texts::PathTooLong(folder));
        return 0;
    }
    if (index < 0) {
        index = walk.Read({folder}, depth).front();  // not read ahead: read now
    }
    if (!walk.At(index).readable) {
        search.messages.push_back(texts::MissingSource(folder));
        return 0;
    }
    return SearchWalkedFolder(walk, index, folder, depth, found, search);
}

// The folder's files, and its subfolders' while depth is above 0, in the order of its listing, as
// a search on one thread meets them: the first path to reach a real folder is the one its files
// are planned under, whatever thread read it.
int SearchWalkedFolder(FolderWalk& walk, int index, const std::string& folder, int depth,
                       FoundFiles& found, FolderSearch& search) {
    const WalkedFolder& reached = walk.At(index);
    // A folder without an identity is searched: it cannot have been met before under another name.
    if (reached.identity && !search.entered.insert(*reached.identity).second) {
        return 0;
    }
    const WalkedFolder& read = walk.At(walk.Deepest(index, folder, depth));
    if (!read.listing) {
        return 0;
    }
    const std::string prefix = sys::JoinPath(folder, "");
    const sys::FolderListing& listing = *read.listing;
    int count = 0;
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const WalkedEntry& entry = read.entries[i];
        const sys::FolderListing::Entry& listed = listing.Entries()[i];
        const bool wanted = entry.kind == sys::EntryKind::File ||
                            (entry.kind == sys::EntryKind::Folder && depth > 0);
        const char* name = listing.NameOf(listed).data();
        if (!listed.nameFits && wanted) {
            // No path reaches it: a name made of look-alikes could be another file's.
            search.messages.push_back(texts::NameOutsideCodePage(prefix + name));
        } else if (entry.kind == sys::EntryKind::Folder) {
            if (depth > 0) {
                count +=
                    SearchSubfolder(walk, entry.child, prefix + name, depth - 1, found, search);
            }
        } else if (entry.kind == sys::EntryKind::File && !sys::IsCopyTemporaryName(name)) {
            found.Add(prefix, listing, name, entry);
            ++count;
        }
    }
    return count;
}

// Keeps the full paths of the files found.
class FoundPaths : public FoundFiles {
public:
    explicit FoundPaths(std::vector<std::string>& files) : files(files) {}
    void Add(const std::string& folder, const sys::FolderListing&, const char* name,
             const WalkedEntry&) override {
        files.push_back(folder + name);
    }

private:
    std::vector<std::string>& files;
};

}  // namespace

int SearchFolder(const std::string& folder, int depth, std::vector<std::string>& files,
                 FolderSearch& search) {
    FolderWalk walk;
    const int index = walk.Read({folder}, depth).front();
    if (!walk.At(index).readable) {
        return 0;
    }
    FoundPaths found(files);
    return SearchWalkedFolder(walk, index, folder, depth, found, search);
}

int CollectFiles(const std::string& folder, int depth, std::vector<std::string>& files) {
    FolderSearch search;
    return SearchFolder(folder, depth, files, search);
}

namespace {

// A file to plan, in the few bytes that a pass of a million files can keep: its path is the
// folder's and its name, its status the walk's.
struct ScanItem {
    const WalkedEntry* status = nullptr;
    const char* name = nullptr;  // in its folder's listing, or the path of a source
    std::uint32_t folder = 0;    // in PassState::folders
    FileTime time{0};            // the time the name comes from
};

struct PassState {
    std::vector<ScanItem> items;
    std::vector<std::string> messages;
    std::vector<std::string> folders{std::string()};  // ending in a separator; the first empty
    std::vector<int> folderWidths{0};                 // in columns of a fixed-pitch font
    std::vector<const sys::FolderListing*> listings{nullptr};  // of folders
    std::deque<WalkedEntry> sourceStatuses;                    // of the sources that are files
    FolderSearch search;
    PathName destination;
    bool first = true;
    int longestPath = 0;  // in columns of a fixed-pitch font

    // Made at its full length at once: the folder copied and then lengthened would be made twice.
    std::string PathOf(const ScanItem& item) const {
        const std::string& folder = folders[item.folder];
        const std::size_t nameLength = std::strlen(item.name);
        std::string path;
        path.reserve(folder.size() + nameLength);
        path.append(folder).append(item.name, nameLength);
        return path;
    }
};

// Messages first (plan/Scan.h), then files by time (a burst's shots by the fraction of the second
// they state), equal times by path, so that the same folder always plans the same way.
int ComparePaths(const PassState& pass, const ScanItem& a, const ScanItem& b) {
    const std::string_view folderA = pass.folders[a.folder];
    const std::string_view folderB = pass.folders[b.folder];
    if (a.folder == b.folder) {
        return std::string_view(a.name).compare(b.name);
    }
    // The paths compare as the folder and the name written one after the other.
    const std::size_t common = std::min(folderA.size(), folderB.size());
    if (const int order = folderA.substr(0, common).compare(folderB.substr(0, common))) {
        return order;
    }
    const std::string_view nameA(a.name);
    const std::string_view nameB(b.name);
    if (folderA.size() < folderB.size()) {
        const std::string_view restB = folderB.substr(common);
        const int order = nameA.substr(0, restB.size()).compare(restB);
        return order != 0 ? order
                          : nameA.substr(std::min(restB.size(), nameA.size())).compare(nameB);
    }
    const std::string_view restA = folderA.substr(common);
    const int order = restA.compare(nameB.substr(0, restA.size()));
    return order != 0 ? order : nameA.compare(nameB.substr(std::min(restA.size(), nameB.size())));
}

bool PlansBefore(const PassState& pass, const ScanItem& a, const ScanItem& b) {
    if (a.time.time != b.time.time) {
        return a.time.time < b.time.time;
    }
    if (a.time.nanoseconds != b.time.nanoseconds) {
        return a.time.nanoseconds < b.time.nanoseconds;
    }
    return ComparePaths(pass, a, b) < 0;
}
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

// Adds a file the pass found with its status; a file whose status could not be read, or that is
// no longer a regular file, gets a message row instead.
void AddFile(PassState& pass, const WalkedEntry& status, const char* name, std::uint32_t folder) {
    const ScanItem item{&status, name, folder, {status.modified}};
    // A status read relative to the folder does not make a path too long for the run usable.
    const bool reachable = pass.folders[folder].size() + std::strlen(name) < sys::LongestPath();
    if (!status.statusRead || !status.regular || !reachable) {
        const std::string path = pass.PathOf(item);
        pass.messages.push_back(status.statusRead && reachable ? texts::NotAFile(path)
                                                               : texts::MissingSource(path));
        return;
    }
    pass.longestPath =
        std::max(pass.longestPath, pass.folderWidths[folder] + sys::DisplayWidth(name));
    pass.items.push_back(item);
}

// Adds the files a search finds that the user has not removed from the list.
class FoundForPlan : public FoundFiles {
public:
    FoundForPlan(PassState& pass, const std::set<std::string>& excluded)
        : pass(pass), excluded(excluded) {}

    void Add(const std::string& folder, const sys::FolderListing& listing, const char* name,
             const WalkedEntry& entry) override {
        if (!excluded.empty() && excluded.contains(folder + name)) {
            return;
        }
        if (pass.folders.back() != folder) {
            pass.folders.push_back(folder);
            pass.folderWidths.push_back(sys::DisplayWidth(folder));
            pass.listings.push_back(&listing);
        }
        AddFile(pass, entry, name, static_cast<std::uint32_t>(pass.folders.size() - 1));
    }

private:
    PassState& pass;
    const std::set<std::string>& excluded;
};

void ScanFolder(IListBoxView& view, PlanModel& model, PassState& pass, FolderWalk& walk, int index,
                const std::string& path, int depth) {
    if (depth <= 0) {
        return;
    }
    if (const auto& identity = walk.At(index).identity;
        identity && pass.search.entered.contains(*identity)) {
        return;  // searched already, from another source
    }
    FoundForPlan files(pass, model.excluded);
    const int found = walk.At(index).readable
                          ? SearchWalkedFolder(walk, index, path, depth - 1, files, pass.search)
                          : 0;
    for (std::string& message : pass.search.messages) {
        pass.messages.push_back(std::move(message));
    }
    pass.search.messages.clear();
    if (found == 0) {
        view.AddRow(MakeMessageRow(texts::NothingFound(path)));
    }
}

// What the pass first learns of a source: whether it can be used, and whether it is a folder,
// whose files are then read with all the other folders' at once.
struct SourceCheck {
    std::optional<sys::FileStatus> status;
    bool tooLong = false;
    int walked = -1;  // a folder's walked folder
};

std::vector<SourceCheck> CheckSources(const PathList& sources, FolderWalk& walk, int depth) {
    std::vector<SourceCheck> checks(sources.size());
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string& path = sources[i].GetPath();
        checks[i].tooLong = path.size() >= sys::LongestPath();
        if (!checks[i].tooLong) {
            checks[i].status = SourceStatus(path);
        }
        if (checks[i].status && checks[i].status->isFolder && depth > 0) {
            folders.push_back(path);
        }
    }
    const std::vector<int> walked = walk.Read(folders, depth - 1);
    std::size_t next = 0;
    for (SourceCheck& check : checks) {
        if (check.status && check.status->isFolder && depth > 0) {
            check.walked = walked[next++];
        }
    }
    return checks;
}

void ScanSource(IListBoxView& view, PlanModel& model, PassState& pass, FolderWalk& walk,
                const SourceCheck& check, const std::string& path, int depth) {
    if (check.tooLong) {
        pass.messages.push_back(texts::PathTooLong(path));
        return;
    }
    if (!check.status) {
        pass.messages.push_back(texts::MissingSource(path));
        return;
    }
    if (pass.first) {
        pass.destination = DestinationFor(model, FolderOfSource(path, check.status->isFolder));
        pass.first = false;
    }
    if (check.status->isFolder) {
        if (check.walked >= 0) {
            ScanFolder(view, model, pass, walk, check.walked, path, depth);
        }
        return;
    }
    if (!check.status->isFile) {
        pass.messages.push_back(texts::NotAFile(path));
        return;
    }
    if (model.excluded.contains(path)) {
        return;
    }
    // The identity comes with the status, in the one call it costs.
    const auto found = sys::StatusAndIdentityOf(path);
    WalkedEntry& status = pass.sourceStatuses.emplace_back();
    status.kind = sys::EntryKind::File;
    status.statusRead = found.has_value();
    if (found) {
        status.regular = found->status.isFile;
        status.size = found->status.size;
        status.modified = found->status.modified;
        status.identityKnown = found->identity.has_value();
        status.identity = found->identity.value_or(sys::FileIdentity{});
    }
    AddFile(pass, status, path.c_str(), 0);
}

// Gives every file item its time by source, reading files on several threads: reading a capture
// time waits on the disk and parses, and each item is read by one thread alone.
void ReadTimes(PassState& pass, TimeSource source, VideoTime videoTime) {
    if (source == TimeSource::Modified) {
        return;
    }
    std::vector<ScanItem>& items = pass.items;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < items.size(); i = next++) {
            ScanItem& item = items[i];
            item.time = TimeOfFile(pass.PathOf(item), item.status->modified, source, videoTime);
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

// A file to plan, with the status the walk read of it for its entry.
UnitSource SourceOf(const PassState& pass, const ScanItem& item, std::string path, bool fellBack) {
    const WalkedEntry& status = *item.status;
    return {std::move(path), fellBack, pass.folders[item.folder].size(),
            ScannedStatus{status.size, status.modified,
                          status.identityKnown ? std::optional(status.identity) : std::nullopt}};
}

std::vector<std::string_view> ViewsOf(const std::vector<std::string>& paths) {
    return {paths.begin(), paths.end()};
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
    statuses.reserve(items.size());
    for (const ScanItem& item : items) {
        statuses.emplace_back(item.status->modified, item.status->size);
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

// What planning a file needs that no file planned before it decides.
struct PreparedFile {
    std::optional<std::string> stamp;  // of its time
    std::string path;                  // its full path, unless the pass made them all already
};

// What the planning of the sorted files shares.
struct PlanState {
    // paths: whether the files' paths are made ahead too.
    PlanState(const PassState& pass, bool paths)
        : prepared(pass.items.size(), [&pass, paths](std::size_t i) {
              const ScanItem& item = pass.items[i];
              return PreparedFile{FormatStamp(item.time), paths ? pass.PathOf(item) : ""};
          }) {}

    ExistingNames existingNames;
    SharedStatuses sharedStatuses;
    std::vector<std::string> paths;    // when made all at once, each given up to its entry
    MadeAhead<PreparedFile> prepared;  // in the files' order
};

// Plans the unit, the lead first. A photo's row says its name came from a modification time by
// its own time; a companion's (a sidecar, a Live Photo's video), which has no say in the name, by
// the lead's.
void PlanMembers(IListBoxView& view, PlanModel& model, PassState& pass, PlanState& plan,
                 const ShotUnit& unit, std::size_t lead, const PlanOptions& options) {
    const std::optional<std::string> stamp = plan.prepared.Take(unit.members[lead]).stamp;
    std::vector<std::size_t> members = unit.members;
    std::rotate(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(lead),
                members.begin() + static_cast<std::ptrdiff_t>(lead) + 1);
    const FileTime time = pass.items[members.front()].time;
    std::vector<UnitSource> sources;
    sources.reserve(members.size());
    for (std::size_t k = 0; k < members.size(); ++k) {
        const bool isPhoto = k < unit.photoCount;
        const ScanItem& item = pass.items[members[k]];
        sources.push_back(SourceOf(pass, item, std::move(plan.paths[members[k]]),
                                   isPhoto ? item.time.fellBack : time.fellBack));
    }
    PlanUnit(view, model.copyMode, model.entries, sources, stamp, options, pass.destination,
             &plan.existingNames, &plan.sharedStatuses);
}

// Sorts the files to plan, the two halves at once when there are many, then merges them.
void SortItems(PassState& pass) {
    const auto before = [&pass](const ScanItem& a, const ScanItem& b) {
        return PlansBefore(pass, a, b);
    };
    std::vector<ScanItem>& items = pass.items;
    const auto middle = items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
    constexpr std::size_t kItemsToShare = 4096;  // fewer are sorted faster than a thread starts
    std::thread other;
    if (items.size() >= kItemsToShare) {
        try {
            other = std::thread([&] { std::sort(items.begin(), middle, before); });
        } catch (const std::system_error&) {
            // Sorted here, whole.
        }
    }
    if (!other.joinable()) {
        std::sort(items.begin(), items.end(), before);
        return;
    }
    std::sort(middle, items.end(), before);
    other.join();
    std::inplace_merge(items.begin(), middle, items.end(), before);
}

// Files renamed in place get their new names in the folders the pass has just read.
void KnowListings(ExistingNames& existingNames, const PassState& pass) {
    for (std::size_t i = 1; i < pass.folders.size(); ++i) {
        existingNames.AddListing(sys::WithoutTrailingSeparator(pass.folders[i]), *pass.listings[i]);
    }
}

// The files, oldest first, planned one by one or a unit at a time. Their paths are made all at
// once only when files may form units, whose grouping needs them; else each is made ahead.
void PlanFiles(IListBoxView& view, PlanModel& model, PassState& pass, const PlanOptions& options) {
    const bool units =
        options.pairs && std::any_of(pass.items.begin(), pass.items.end(),
                                     [](const ScanItem& item) { return MayJoinUnit(item.name); });
    PlanState plan(pass, !units);
    plan.existingNames.ReservePlanned(pass.items.size());
    if (!model.copyMode) {
        KnowListings(plan.existingNames, pass);
    }
    plan.sharedStatuses = StatusesOf(pass.items);
    ShotGrouping grouping;
    if (units) {
        plan.paths.reserve(pass.items.size());
        for (const ScanItem& item : pass.items) {
            plan.paths.push_back(pass.PathOf(item));
        }
        grouping = GroupShots(ViewsOf(plan.paths), FileTimes(pass.items));
    }
    model.entries.reserve(model.entries.size() + pass.items.size());
    for (std::size_t i = 0; i < pass.items.size(); ++i) {
        const ScanItem& item = pass.items[i];
        const int unit = grouping.unitOf.empty() ? -1 : grouping.unitOf[i];
        if (unit < 0) {
            PreparedFile prepared = plan.prepared.Take(i);
            UnitSource single = SourceOf(
                pass, item, std::move(units ? plan.paths[i] : prepared.path), item.time.fellBack);
            PlanUnit(view, model.copyMode, model.entries, std::span(&single, 1), prepared.stamp,
                     options, pass.destination, &plan.existingNames, &plan.sharedStatuses);
            continue;
        }
        const ShotUnit& shots = grouping.units[static_cast<std::size_t>(unit)];
        const std::size_t lead = LeadOf(shots, pass.items);
        if (shots.members[lead] == i) {  // a unit comes at the time that names it
            PlanMembers(view, model, pass, plan, shots, lead, options);
        }
    }
}

}  // namespace

void BuildPlan(IListBoxView& view, PlanModel& model, const PlanOptions& options) {
    view.Clear();
    model.entries.clear();

    FolderWalk walk;
    const std::vector<SourceCheck> checks = CheckSources(model.sources, walk, options.depth);
    PassState pass;
    pass.items.reserve(walk.EntriesRead() + model.sources.size());
    for (std::size_t i = 0; i < model.sources.size(); ++i) {
        ScanSource(view, model, pass, walk, checks[i], model.sources[i].GetPath(), options.depth);
    }
    ReadTimes(pass, options.timeSource, options.videoTime);
    std::sort(pass.messages.begin(), pass.messages.end());
    SortItems(pass);
    view.SetColumnWidth(0, pass.longestPath);
    for (std::string& message : pass.messages) {
        view.AddRow(MakeMessageRow(std::move(message)));
    }
    PlanFiles(view, model, pass, options);
}
