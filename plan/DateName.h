#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "plan/ExistingNames.h"
#include "plan/FileTime.h"
#include "plan/IListBoxView.h"
#include "plan/PathName.h"
#include "plan/PlanOptions.h"
#include "plan/RenameEntry.h"
#include "plan/SharedStatuses.h"
#include "sys/FileSystem.h"

// The date-time stamp of time in local time, "YYYYMMDD-hhmmss"; nothing when the time cannot
// be converted to a calendar time.
std::optional<std::string> FormatStamp(std::int64_t time);
// The stamp of a file's time: of its fields for a wall-clock time, else as above; nothing for a
// year of more or less than four digits.
std::optional<std::string> FormatStamp(const FileTime& time);

// Whether the first 15 bytes of baseName read as a stamp (a base name of at least 15 bytes).
bool IsStampName(std::string_view baseName);

// The next base name to try when baseName is taken: X, X_a ... X_z, X_za, X_za_a ...
std::string NextSuffixedName(const std::string& baseName);

// Composes the new name of source from its time and adds its row to view and, when there is
// something to do, its entry to entries; a row whose time fell back to the modification time
// says so after the new name. existingNames, when given, spares the status query of names that
// cannot exist and remembers the names planned in the pass, which later files then take as taken.
// sharedStatuses, when given, names the statuses several sources share: a file of such a status
// at the new name is the source's only when their bytes agree.
void PlanFile(IListBoxView& view, bool copyMode, std::vector<RenameEntry>& entries,
              const std::string& source, const FileTime& time, const PlanOptions& options,
              const PathName& destination, ExistingNames* existingNames = nullptr,
              const SharedStatuses* sharedStatuses = nullptr);

// What the caller read of a source when it found it, for the source's entry.
struct ScannedStatus {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::optional<sys::FileIdentity> identity{};
};

// A file of a unit, and whether its row says its name came from a modification time.
struct UnitSource {
    std::string path;  // taken by the file's entry
    bool fellBack = false;
    // How many bytes of path are known to be its folder, ending in a separator (SplitPathAfter):
    // a plan of many files need not read each folder's path again; 0 when none are known.
    std::size_t directoryLength = 0;
    std::optional<ScannedStatus> status{};  // nothing: the entry's status is not known
    TimeOrigin origin = TimeOrigin::Own;    // where its time came from, when not fellBack
    std::int64_t shift = 0;                 // the clock shift its time holds
    std::int16_t zone = 0;  // with TimeOrigin::NearZone: the minutes its zone is ahead of UTC
    std::string camera{};   // the model its unit's time names (FileTime::model), for {camera}
};

// The marks a row carries after its new name about its file's time (where it came from, the
// clock shift it holds), each made once for a pass of many files. Not shared between threads.
class TimeMarks {
public:
    std::string_view Of(const UnitSource& source);

private:
    std::map<std::tuple<TimeOrigin, std::int64_t, std::int16_t>, std::string> made;
};

// PlanFile for the files of one unit (plan/ShotUnits.h), sources[0] the photo whose base name and
// time make the name (stamp: FormatStamp of that time): each file keeps what follows that base
// name in its own name, and one letter suffix serves them all, so the unit moves on to X_a when any
// of its names is taken by another file. Each file gets its row, marked as its own fellBack, origin
// and shift say; a file already there under its name gets the equal row. Without a stamp each
// file gets a message row: that its shifted time leaves the years a name can hold, when the lead
// was shifted, else that its time is no date.
void PlanUnit(IListBoxView& view, bool copyMode, std::vector<RenameEntry>& entries,
              std::span<UnitSource> sources, const std::optional<std::string>& stamp,
              const PlanOptions& options, const PathName& destination,
              ExistingNames* existingNames = nullptr,
              const SharedStatuses* sharedStatuses = nullptr, TimeMarks* marks = nullptr);
