#include "plan/PlanUnits.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A file to plan, with the status the walk read of it for its entry; its row is marked as the
// time marked says (its own, or its unit's lead's), and given that time's camera when a pattern
// may name it.
UnitSource SourceOf(const PassState& pass, const ScanItem& item, std::string path,
                    const FileTime& marked, const PlanOptions& options) {
    const WalkedEntry& status = *item.status;
    UnitSource source{
        std::move(path), marked.fellBack, pass.folders[item.folder].size(),
        ScannedStatus{status.size, status.modified,
                      status.identityKnown ? std::optional(status.identity) : std::nullopt}};
    source.origin = marked.origin;
    source.shift = marked.shift;
    source.zone = marked.zone.value_or(0);
    if (!options.naming.namePattern.Empty() || !options.naming.folderPattern.Empty()) {
        source.camera = marked.model;
    }
    return source;
}

// Takeout's JSON files follow their photos, as sidecars do: joined to the photo's unit, or
// making one with it.
void JoinTakeoutSidecars(const PassState& pass, ShotGrouping& grouping) {
    if (pass.takeoutSidecars.empty()) {
        return;
    }
    std::unordered_map<const WalkedEntry*, std::size_t> indexOf;
    for (std::size_t i = 0; i < pass.items.size(); ++i) {
        indexOf.emplace(pass.items[i].status, i);
    }
    grouping.unitOf.resize(pass.items.size(), -1);
    for (const auto& [json, photo] : pass.takeoutSidecars) {
        const std::size_t jsonIndex = indexOf.at(json);
        const std::size_t photoIndex = indexOf.at(photo);
        if (grouping.unitOf[jsonIndex] >= 0) {
            continue;  // grouped already, by a name of its own
        }
        int& unit = grouping.unitOf[photoIndex];
        if (unit < 0) {
            unit = static_cast<int>(grouping.units.size());
            grouping.units.push_back(ShotUnit{{photoIndex}, 1});
        }
        grouping.units[static_cast<std::size_t>(unit)].members.push_back(jsonIndex);
        grouping.unitOf[jsonIndex] = unit;
    }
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

// How much a photo's time says of when it was taken, 0 the most: a capture time, Takeout's, the
// date of its name, its modification time.
int Preference(const FileTime& time, TimeSource source) {
    switch (time.origin) {
        case TimeOrigin::Own:
            return source == TimeSource::Capture ? 0 : 3;
        case TimeOrigin::NearZone:
            return 0;
        case TimeOrigin::Takeout:
            return 1;
        case TimeOrigin::FileName:
            return 2;
        case TimeOrigin::Modified:
            break;
    }
    return 3;
}

// Where in unit.members the photo lies whose time names the unit: the oldest of the photos whose
// times say most of when they were taken (a capture time wins over another photo's name date,
// which wins over a modification time).
std::size_t LeadOf(const ShotUnit& unit, const std::vector<ScanItem>& items, TimeSource source) {
    std::size_t lead = 0;
    for (std::size_t k = 1; k < unit.photoCount; ++k) {
        if (Preference(items[unit.members[k]].time, source) <
            Preference(items[unit.members[lead]].time, source)) {
            lead = k;
        }
    }
    return lead;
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
    TimeMarks marks;
    std::vector<std::string> paths;    // when made all at once, each given up to its entry
    MadeAhead<PreparedFile> prepared;  // in the files' order
};

// Plans the unit, the lead first. Every member's name is made of the lead's time, so every row
// says where that time came from by the lead's: a RAW named by its JPEG's capture time is not
// marked as named by its modification time, whatever its own reading found.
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
        const ScanItem& item = pass.items[members[k]];
        sources.push_back(SourceOf(pass, item, std::move(plan.paths[members[k]]), time, options));
    }
    PlanUnit(view, model.copyMode, model.entries, sources, stamp, options, pass.destination,
             &plan.existingNames, &plan.sharedStatuses, &plan.marks);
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
        options.pairs && (!pass.takeoutSidecars.empty() ||
                          std::any_of(pass.items.begin(), pass.items.end(),
                                      [](const ScanItem& item) { return MayJoinUnit(item.name); }));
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
        JoinTakeoutSidecars(pass, grouping);
    }
    model.entries.reserve(model.entries.size() + pass.items.size());
    for (std::size_t i = 0; i < pass.items.size(); ++i) {
        const ScanItem& item = pass.items[i];
        const int unit = grouping.unitOf.empty() ? -1 : grouping.unitOf[i];
        if (unit < 0) {
            PreparedFile prepared = plan.prepared.Take(i);
            UnitSource single = SourceOf(
                pass, item, std::move(units ? plan.paths[i] : prepared.path), item.time, options);
            PlanUnit(view, model.copyMode, model.entries, std::span(&single, 1), prepared.stamp,
                     options, pass.destination, &plan.existingNames, &plan.sharedStatuses,
                     &plan.marks);
            continue;
        }
        const ShotUnit& shots = grouping.units[static_cast<std::size_t>(unit)];
        const std::size_t lead = LeadOf(shots, pass.items, options.timeSource);
        if (shots.members[lead] == i) {  // a unit comes at the time that names it
            PlanMembers(view, model, pass, plan, shots, lead, options);
        }
    }
}
