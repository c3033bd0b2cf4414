#include "plan/DateName.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "plan/ObjectId.h"
#include "plan/Texts.h"
#include "sys/FileContents.h"
#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"

namespace {

// Writes value (0 to 10^count - 1) as count digits, zeros first, at text[start].
void WriteDigits(std::string& text, std::size_t start, std::size_t count, int value) {
    for (std::size_t i = count; i-- > 0; value /= 10) {
        text[start + i] = static_cast<char>('0' + value % 10);
    }
}

std::optional<std::string> StampOf(const sys::CalendarTime& time) {
    if (time.year < 1 || time.year > 9999) {
        return std::nullopt;  // not four digits
    }
    // Written digit by digit: a plan writes one stamp per file.
    std::string stamp(15, '-');
    WriteDigits(stamp, 0, 4, time.year);
    WriteDigits(stamp, 4, 2, time.month);
    WriteDigits(stamp, 6, 2, time.day);
    WriteDigits(stamp, 9, 2, time.hour);
    WriteDigits(stamp, 11, 2, time.minute);
    WriteDigits(stamp, 13, 2, time.second);
    return stamp;
}

}  // namespace

std::optional<std::string> FormatStamp(std::int64_t time) {
    const auto local = sys::LocalCalendarTime(time);
    return local ? StampOf(*local) : std::nullopt;
}

std::optional<std::string> FormatStamp(const FileTime& time) {
    return time.wallClock ? StampOf(sys::WallClockCalendar(time.time)) : FormatStamp(time.time);
}

namespace {

// Reads the number at bytes [start, start + length) the way atoi reads a C string.
int ReadNumber(std::string_view text, std::size_t start, std::size_t length) {
    const std::string field(text.substr(start, length));
    return std::atoi(field.c_str());
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

bool IsStampName(std::string_view baseName) {
    if (baseName.size() < 15) {
        return false;
    }
    return InRange(ReadNumber(baseName, 0, 4), 1970, 2099) &&
           InRange(ReadNumber(baseName, 4, 2), 1, 12) &&
           InRange(ReadNumber(baseName, 6, 2), 1, 31) &&
           InRange(ReadNumber(baseName, 9, 2), 0, 23) &&
           InRange(ReadNumber(baseName, 11, 2), 0, 59) &&
           InRange(ReadNumber(baseName, 13, 2), 0, 59);
}

std::string NextSuffixedName(const std::string& baseName) {
    const std::size_t n = baseName.size();
    if (n >= 4 && baseName[n - 2] == '_') {
        const signed char last = static_cast<signed char>(baseName[n - 1]);
        if (last >= 'a' && last <= 'y') {
            std::string next = baseName;
            next[n - 1] = static_cast<char>(last + 1);
            return next;
        }
        if (last == 'z') {
            return baseName + "a";
        }
    }
    return baseName + "_a";
}

namespace {

// A candidate for the new name: the folder it goes to and its file name there.
struct Candidate {
    std::string path;
    std::string fileName;

    // After the name: where its time came from, the clock shift it holds; its own, or the pass's
    // (TimeMarks).
    std::string ownMarks;
    std::string_view passMarks;

    std::string_view Marks() const { return ownMarks.empty() ? passMarks : ownMarks; }
    std::string Shown(bool showFullPath) const {
        const std::string& name = showFullPath ? path : fileName;
        const std::string_view marks = Marks();
        std::string shown;
        shown.reserve(name.size() + marks.size());
        return shown.append(name).append(marks);
    }
    // Shown, the file name itself taken when it is shown as it is; the path stays.
    std::string TakeShown(bool showFullPath) {
        return showFullPath || !Marks().empty() ? Shown(showFullPath) : std::move(fileName);
    }
};

// The row of a planned operation; the candidate's file name may be taken for it.
void AddPlannedRow(IListBoxView& view, const std::string& source, Candidate& candidate,
                   bool copyMode, int entryId, bool showFullPath) {
    ListCell operation = copyMode ? MakeCell(texts::CopyWord(), colours::kDefaultText, 0x64C8FF)
                                  : MakeCell(texts::RenameWord(), 0x01FF01, 0xFF6464);
    std::string otherNewName = view.KeepsOtherNewName() ? candidate.Shown(!showFullPath) : "";
    ListRow row = MakeThreeCellRow(MakeCell(source), std::move(operation),
                                   MakeCell(candidate.TakeShown(showFullPath)), entryId);
    row.otherNewName = std::move(otherNewName);
    view.AddRow(std::move(row));
}

void AddEqualRow(IListBoxView& view, const std::string& source, const Candidate& candidate,
                 bool showFullPath) {
    ListRow row = MakeThreeCellRow(MakeCell(source),
                                   MakeCell(texts::AlreadyThere(), colours::kWhite, 0xFF3232),
                                   MakeCell(candidate.Shown(showFullPath)), 0);
    if (view.KeepsOtherNewName()) {
        row.otherNewName = candidate.Shown(!showFullPath);
    }
    view.AddRow(std::move(row));
}

}  // namespace

namespace {

// One file of a unit on its way to its new name.
struct Member {
    UnitSource* source = nullptr;
    std::string tail;  // what follows the base name: the extension, or ".JPG.xmp" for IMG_1.JPG.xmp
    Candidate candidate;
    bool equal = false;       // already there under the candidate name
    bool unreadable = false;  // its status could not be read while its candidate was taken
};

enum class NameCheck { Free, Equal, Taken, Unreadable };

// The pass's knowledge that CheckName draws on; either may be missing.
struct PassKnowledge {
    ExistingNames* existingNames = nullptr;
    const SharedStatuses* sharedStatuses = nullptr;
};

NameCheck CheckName(const Member& member, std::string_view folder, PassKnowledge pass) {
    ExistingNames* existingNames = pass.existingNames;
    const Candidate& candidate = member.candidate;
    if (existingNames != nullptr) {
        switch (existingNames->StateOf(folder, candidate.fileName)) {
            case ExistingNames::NameState::Planned:
                return NameCheck::Taken;
            case ExistingNames::NameState::Absent:
                return NameCheck::Free;
            case ExistingNames::NameState::MayExist:
                break;
        }
    }
    const auto existing = sys::StatusOf(candidate.path);
    if (!existing) {
        return NameCheck::Free;
    }
    const std::string& source = member.source->path;
    const auto sourceStatus = sys::StatusOf(source);
    if (!sourceStatus) {
        return NameCheck::Unreadable;
    }
    const bool equal =
        existing->modified == sourceStatus->modified && existing->size == sourceStatus->size;
    if (!equal) {
        return NameCheck::Taken;
    }
    const bool lookAlike =
        pass.sharedStatuses != nullptr &&
        pass.sharedStatuses->Contains(sourceStatus->modified, sourceStatus->size);
    if (lookAlike && !sys::SameContents(source, candidate.path)) {
        return NameCheck::Taken;
    }
    return NameCheck::Equal;
}

// Tries base for every member; false when a member's name is taken, so the unit moves on whole.
bool TryBase(std::vector<Member>& members, const std::string& base, std::string_view folder,
             PassKnowledge pass) {
    for (Member& member : members) {
        if (member.unreadable) {
            continue;
        }
        member.candidate.fileName = base + member.tail;
        member.candidate.path = sys::JoinPath(folder, member.candidate.fileName);
        const NameCheck check = CheckName(member, folder, pass);
        if (check == NameCheck::Taken) {
            return false;
        }
        member.unreadable = check == NameCheck::Unreadable;
        member.equal = check == NameCheck::Equal;
    }
    return true;
}

PathParts PartsOf(const UnitSource& source) {
    return SplitPathAfter(source.path, source.directoryLength);
}

// Gives entry the status its source was found with, when there is one.
void GiveStatus(const std::optional<ScannedStatus>& status, PlannedOperation& entry) {
    if (!status) {
        return;
    }
    entry.size = status->size;
    entry.modified = status->modified;
    entry.statusKnown = true;
    entry.identityKnown = status->identity.has_value();
    entry.identity = status->identity.value_or(sys::FileIdentity{});
}

// "UTC+09:00", "UTC-05:30", "UTC+00:00".
std::string FormatZone(std::int16_t minutes) {
    const int magnitude = std::abs(minutes);
    char text[16];
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}

// What a row says after the new name of source about its time; mostly nothing.
std::string MarksOf(TimeOrigin origin, std::int64_t shift, std::int16_t zone) {
    std::string marks;
    if (origin == TimeOrigin::NearZone) {
        marks = texts::ZoneMark(FormatZone(zone));
    } else if (origin == TimeOrigin::Modified) {
        marks = texts::ModifiedTimeMark();
    } else if (origin == TimeOrigin::FileName) {
        marks = texts::FileNameTimeMark();
    } else if (origin == TimeOrigin::Takeout) {
        marks = texts::TakeoutTimeMark();
    }
    if (shift != 0) {
        marks += texts::ShiftedMark(FormatClockShift(shift));
    }
    return marks;
}

TimeOrigin OriginOf(const UnitSource& source) {
    return source.fellBack ? TimeOrigin::Modified : source.origin;
}

std::vector<Member> MembersOf(std::span<UnitSource> sources, const PathParts& lead,
                              TimeMarks* marks) {
    std::vector<Member> members(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        members[i].source = &sources[i];
        if (marks != nullptr) {
            members[i].candidate.passMarks = marks->Of(sources[i]);
        } else if (OriginOf(sources[i]) != TimeOrigin::Own || sources[i].shift != 0) {
            members[i].candidate.ownMarks =
                MarksOf(OriginOf(sources[i]), sources[i].shift, sources[i].zone);
        }
        if (i == 0) {
            members[i].tail = lead.extension;
            continue;
        }
        // The file name: what follows the directory.
        const std::string_view fileName =
            std::string_view(sources[i].path).substr(PartsOf(sources[i]).directory.size());
        members[i].tail = fileName.substr(std::min(lead.baseName.size(), fileName.size()));
    }
    return members;
}

}  // namespace

void PlanUnit(IListBoxView& view, bool copyMode, std::vector<RenameEntry>& entries,
              std::span<UnitSource> sources, const std::optional<std::string>& stamp,
              const PlanOptions& options, const PathName& destination, ExistingNames* existingNames,
              const SharedStatuses* sharedStatuses, TimeMarks* marks) {
    if (sources.empty()) {
        return;
    }
    const PathParts lead = PartsOf(sources.front());
    // Each path split here was a PathName, which took a serial number: the entry ids stay.
    SkipIds(1);
    if (!stamp) {
        const std::int64_t shift = sources.front().shift;
        for (const UnitSource& source : sources) {
            view.AddRow(MakeMessageRow(
                shift != 0 ? texts::ShiftLeavesNames(source.path, FormatClockShift(shift))
                           : texts::TimeNotConvertible(source.path)));
        }
        return;
    }
    // Renamed in place: the lead's folder, as PathName::SetPathTrimmed would write it.
    const std::string_view folder = copyMode ? std::string_view(destination.GetPath())
                                             : sys::TrimTrailingSeparator(lead.directory);
    const std::string_view oldBase = lead.baseName;
    std::string base = options.keepName ? *stamp + "_" + std::string(oldBase) : *stamp;
    if (IsStampName(oldBase)) {
        base = oldBase;  // a date name stays, whatever the time and the options
    }

    SkipIds(static_cast<int>(sources.size()) - 1);
    std::vector<Member> members = MembersOf(sources, lead, marks);
    while (!TryBase(members, base, folder, {existingNames, sharedStatuses})) {
        base = NextSuffixedName(base);
    }

    for (Member& member : members) {
        const std::string& source = member.source->path;
        if (member.unreadable) {
            view.AddRow(MakeMessageRow(texts::CannotOpenFile(source)));
            continue;
        }
        if (member.equal) {
            AddEqualRow(view, source, member.candidate, options.showFullPath);
            continue;
        }
        if (existingNames != nullptr) {
            existingNames->AddPlanned(folder, member.candidate.fileName);
        }
        RenameEntry& entry = entries.emplace_back();
        entry.copy = copyMode;
        GiveStatus(member.source->status, entry);
        AddPlannedRow(view, source, member.candidate, copyMode, entry.GetID(),
                      options.showFullPath);
        // The row has its own copies.
        entry.source = std::move(member.source->path);
        entry.destination = std::move(member.candidate.path);
    }
}

std::string_view TimeMarks::Of(const UnitSource& source) {
    const TimeOrigin origin = OriginOf(source);
    if (origin == TimeOrigin::Own && source.shift == 0) {
        return {};
    }
    auto [found, added] = made.try_emplace({origin, source.shift, source.zone});
    if (added) {
        found->second = MarksOf(origin, source.shift, source.zone);
    }
    return found->second;
}

void PlanFile(IListBoxView& view, bool copyMode, std::vector<RenameEntry>& entries,
              const std::string& source, const FileTime& time, const PlanOptions& options,
              const PathName& destination, ExistingNames* existingNames,
              const SharedStatuses* sharedStatuses) {
    UnitSource unit{source, time.fellBack};
    unit.origin = time.origin;
    unit.shift = time.shift;
    unit.zone = time.zone.value_or(0);
    PlanUnit(view, copyMode, entries, std::span(&unit, 1), FormatStamp(time), options, destination,
             existingNames, sharedStatuses);
}
