#include "plan/PlanUnits.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plan/DateName.h"
#include "plan/ExistingNames.h"
#include "plan/MadeAhead.h"
#include "plan/NamingRule.h"
#include "plan/SharedStatuses.h"
#include "plan/ShotUnits.h"
#include "sys/PathSyntax.h"

namespace {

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
    std::optional<std::string> stamp;  // of its time, by the naming rule
    std::string path;                  // its full path, unless the pass made them all already
};

// What the planning of the sorted files shares.
struct PlanState {
    // paths: whether the files' paths are made ahead too.
    PlanState(const PassState& pass, const PlanOptions& options, bool paths)
        : prepared(pass.items.size(), [&pass, &options, paths](std::size_t i) {
              const ScanItem& item = pass.items[i];
              return PreparedFile{NameStampOf(item.time, options), paths ? pass.PathOf(item) : ""};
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

// Files renamed in place get their new names in the folders the pass has just read.
void KnowListings(ExistingNames& existingNames, const PassState& pass) {
    for (std::size_t i = 1; i < pass.folders.size(); ++i) {
        existingNames.AddListing(sys::WithoutTrailingSeparator(pass.folders[i]), *pass.listings[i]);
    }
}

}  // namespace

// Their paths are made all at once only when files may form units, whose grouping needs them;
// else each is made ahead.
void PlanFiles(IListBoxView& view, PlanModel& model, PassState& pass, const PlanOptions& options) {
    const bool units =
        options.pairs && std::any_of(pass.items.begin(), pass.items.end(),
                                     [](const ScanItem& item) { return MayJoinUnit(item.name); });
    PlanState plan(pass, options, !units);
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
