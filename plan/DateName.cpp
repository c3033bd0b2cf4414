#include "plan/DateName.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <variant>

#include "plan/BaseName.h"
#include "plan/ContentIndex.h"
#include "plan/DateFolders.h"
#include "plan/NameFormat.h"
#include "plan/NamePattern.h"
#include "plan/NumberCounters.h"
#include "plan/ObjectId.h"
#include "plan/PatternNumbers.h"
#include "plan/SuffixPositions.h"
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
    // The date folder it goes to below the destination or its own folder, shown before the file
    // name when the full path is not: "2004/01/20040123_0001.JPG".
    std::string_view dateFolder;

    std::string_view Marks() const { return ownMarks.empty() ? passMarks : ownMarks; }
    std::string Shown(bool showFullPath) const {
        const std::string name = showFullPath         ? path
                                 : dateFolder.empty() ? fileName
                                                      : sys::JoinPath(dateFolder, fileName);
        const std::string_view marks = Marks();
        std::string shown;
        shown.reserve(name.size() + marks.size());
        return shown.append(name).append(marks);
    }
    // Shown, the file name itself taken when it is shown as it is; the path stays.
    std::string TakeShown(bool showFullPath) {
        return showFullPath || !Marks().empty() || !dateFolder.empty() ? Shown(showFullPath)
                                                                       : std::move(fileName);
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
    // A file at a new number is the source's copy by its bytes only, not by its size and time:
    // another import numbering into the folder at once may have put a photo of both there.
    bool numbered = false;
};

// heldBy: set to the status of the file on disk that takes the name, when one does.
NameCheck CheckName(const Member& member, std::string_view folder, PassKnowledge pass,
                    std::optional<SuffixPositions::OnDisk>& heldBy) {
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
    heldBy = SuffixPositions::OnDisk{existing->modified, existing->size};
    const bool equal =
        existing->modified == sourceStatus->modified && existing->size == sourceStatus->size;
    if (!equal) {
        return NameCheck::Taken;
    }
    const bool lookAlike = pass.numbered || (pass.sharedStatuses != nullptr &&
                                             pass.sharedStatuses->Contains(sourceStatus->modified,
                                                                           sourceStatus->size));
    if (lookAlike && !sys::SameContents(source, candidate.path)) {
        return NameCheck::Taken;
    }
    return NameCheck::Equal;
}

// The longest file name the file systems take, in bytes.
constexpr std::size_t kLongestFileName = 255;

bool FitsFileSystem(const Candidate& candidate) {
    return candidate.fileName.size() <= kLongestFileName &&
           candidate.path.size() < sys::LongestPath();
}

// Whether each folder of relative (a folder pattern's, which {name} may make long) is a name the
// file systems take.
bool FoldersFit(std::string_view relative) {
    const std::vector<std::string_view> steps = FolderSteps(relative);
    return std::all_of(steps.begin(), steps.end(),
                       [](std::string_view step) { return step.size() <= kLongestFileName; });
}

enum class Tried { Fits, Taken, TooLong };

// Tries base for every member; Taken when a member's name is taken, so the unit moves on whole,
// and TooLong when a member's name would not fit the file system. heldBy as CheckName's.
Tried TryBase(std::vector<Member>& members, const std::string& base, std::string_view folder,
              PassKnowledge pass, std::optional<SuffixPositions::OnDisk>& heldBy) {
    for (Member& member : members) {
        member.candidate.fileName = base + member.tail;
        member.candidate.path = sys::JoinPath(folder, member.candidate.fileName);
        if (!FitsFileSystem(member.candidate)) {
            return Tried::TooLong;
        }
    }
    for (Member& member : members) {
        if (member.unreadable) {
            continue;
        }
        const NameCheck check = CheckName(member, folder, pass, heldBy);
        if (check == NameCheck::Taken) {
            return Tried::Taken;
        }
        member.unreadable = check == NameCheck::Unreadable;
        member.equal = check == NameCheck::Equal;
    }
    return Tried::Fits;
}

// The status a lone file was found with, else read now.
std::optional<SuffixPositions::OnDisk> StatusOf(const UnitSource& source) {
    if (source.status) {
        return SuffixPositions::OnDisk{source.status->modified, source.status->size};
    }
    const auto status = sys::StatusOf(source.path);
    if (!status) {
        return std::nullopt;
    }
    return SuffixPositions::OnDisk{status->modified, status->size};
}

// The letter suffix walk X, X_a ... from base, which it leaves at the name found. A lone file of
// a pass starts where the last file of its stem stopped (a copy of a file on disk that an earlier
// file passed over is found first); a unit walks from the start. false: no name fits.
bool WalkSuffixes(std::vector<Member>& members, std::string& base, std::string_view folder,
                  PassKnowledge pass) {
    SuffixPositions* positions = pass.existingNames != nullptr && members.size() == 1
                                     ? &pass.existingNames->Suffixes()
                                     : nullptr;
    std::string key;
    if (positions != nullptr) {
        key = SuffixPositions::KeyOf(folder, base, {members.front().tail});
        const std::string& position = positions->PositionOf(key);
        if (!position.empty()) {
            const auto status = StatusOf(*members.front().source);
            const std::vector<std::string> earlier =
                status ? positions->Earlier(key, *status) : std::vector<std::string>{};
            for (const std::string& passedOver : earlier) {
                std::optional<SuffixPositions::OnDisk> heldBy;
                if (TryBase(members, passedOver, folder, pass, heldBy) == Tried::Fits) {
                    base = passedOver;
                    return true;
                }
            }
            base = position;
        }
    }
    for (;;) {
        std::optional<SuffixPositions::OnDisk> heldBy;
        const Tried tried = TryBase(members, base, folder, pass, heldBy);
        if (tried != Tried::Taken) {
            if (positions != nullptr) {
                // A name too long for this file is too long for the next of its stem as well.
                positions->SetPosition(key, base);
            }
            return tried == Tried::Fits;
        }
        if (positions != nullptr && heldBy) {
            positions->PassedOver(key, *heldBy, base);
        }
        base = NextSuffixedName(base);
    }
}

// Whether every member's bytes are in the copy's folder already, or planned to be copied there,
// under any name: then each member's candidate is that file.
bool AllThere(std::vector<Member>& members, std::string_view folder, ContentIndex& contents) {
    for (Member& member : members) {
        const auto status = StatusOf(*member.source);
        const auto copy =
            status ? contents.CopyOf(folder, member.source->path, status->size) : std::nullopt;
        if (!copy) {
            return false;
        }
        member.candidate.fileName = copy->fileName;
        member.candidate.path = copy->path;
    }
    return true;
}

// Whether a member found a name to be copied or renamed to (not there already, and readable).
bool AnyToCarryOut(const std::vector<Member>& members) {
    return std::any_of(members.begin(), members.end(),
                       [](const Member& member) { return !member.equal && !member.unreadable; });
}

void AddEqualRows(IListBoxView& view, const std::vector<Member>& members, bool showFullPath) {
    for (const Member& member : members) {
        AddEqualRow(view, member.source->path, member.candidate, showFullPath);
    }
}

// What a new base name is made of besides the date or number.
struct BaseParts {
    const PlanOptions& options;
    std::string_view oldBase;
    std::string_view stamp;
    std::string_view camera;  // for a pattern's {camera}
};

std::string Composed(const BaseParts& parts, std::string_view middle) {
    return ComposeBase(parts.options.naming, parts.options.keepName, middle, parts.oldBase);
}

// Numbers from after the highest the folder holds or the pass gave, each number found taken
// passed over: next() gives a number (and counts it used), baseOf(number) its base name. false:
// no name fits.
template <typename Next, typename BaseOf>
bool WalkNumbers(std::vector<Member>& members, std::string& base, std::string_view folder,
                 PassKnowledge pass, Next next, BaseOf baseOf) {
    pass.numbered = true;
    for (;;) {
        base = baseOf(next());
        std::optional<SuffixPositions::OnDisk> heldBy;
        const Tried tried = TryBase(members, base, folder, pass, heldBy);
        if (tried != Tried::Taken) {
            return tried == Tried::Fits;
        }
    }
}

// WalkNumbers with the format's numbers.
bool WalkFormatNumbers(std::vector<Member>& members, std::string& base, std::int64_t& given,
                       std::string_view folder, PassKnowledge pass, NumberCounters& numbers,
                       const BaseParts& parts) {
    const NameFormat format = parts.options.naming.format;
    const std::string key = CountKeyOf(format, parts.stamp).value_or("");
    const int digits = DigitsOf(format, parts.options.naming.digits);
    return WalkNumbers(
        members, base, folder, pass,
        [&] {
            given = numbers.Next(folder, key);
            numbers.Used(folder, key, given);
            return given;
        },
        [&](std::int64_t number) { return Composed(parts, NumberedBase(key, number, digits)); });
}

PatternValues ValuesOf(const BaseParts& parts) {
    return PatternValues{parts.stamp, parts.oldBase, parts.camera};
}

// WalkNumbers with a name pattern's {n}, counted per the name with the number left out; given:
// the number of the name found.
bool WalkPatternNumbers(std::vector<Member>& members, std::string& base, std::int64_t& given,
                        std::string_view folder, PassKnowledge pass, PatternNumbers& numbers,
                        const BaseParts& parts) {
    const PatternName name = PatternNameOf(parts.options.naming.namePattern, ValuesOf(parts));
    return WalkNumbers(
        members, base, folder, pass,
        [&] {
            given = numbers.Next(folder, name);
            numbers.Used(folder, name, given);
            return given;
        },
        [&](std::int64_t number) { return WithNumber(name, number); });
}

// Whether the old base name has the chosen form already (with the prefix and suffix), so that
// the file keeps it: a date name whatever its time, a numbered name that agrees with its time.
bool KeepsItsName(const BaseParts& parts) {
    const NamingOptions& naming = parts.options.naming;
    const std::string_view old = parts.oldBase;
    if (!naming.namePattern.Empty()) {
        return HasPattern(naming.namePattern, ValuesOf(parts), old);
    }
    if (old.size() < naming.prefix.size() + naming.suffix.size() ||
        !old.starts_with(naming.prefix) || !old.ends_with(naming.suffix)) {
        return false;
    }
    if (naming.format == NameFormat::Keep) {
        return true;
    }
    const std::string_view rest =
        old.substr(naming.prefix.size(), old.size() - naming.prefix.size() - naming.suffix.size());
    return HasFormat(naming.format, naming.digits, rest, parts.stamp);
}

// The date folder (or the folder pattern's) below baseFolder that a file of parts goes to; empty
// for none. A file renamed in place that lies in that folder already stays in it: a second run
// moves nothing.
std::string DateFolderBelow(std::string_view baseFolder, bool copyMode, const BaseParts& parts) {
    if (parts.stamp.empty()) {
        return {};
    }
    const NamingOptions& naming = parts.options.naming;
    std::string dateFolder = naming.folderPattern.Empty()
                                 ? DateFolderOf(naming.folders, parts.stamp)
                                 : PatternFolderOf(naming.folderPattern, ValuesOf(parts));
    const std::size_t length = dateFolder.size();
    const bool inIt = !dateFolder.empty() && baseFolder.ends_with(dateFolder) &&
                      (baseFolder.size() == length ||
                       sys::IsSeparator(baseFolder[baseFolder.size() - length - 1]));
    if (!copyMode && inIt) {
        return {};
    }
    return dateFolder;
}

std::string_view FirstStep(std::string_view relative) {
    return FirstFolderStep(relative);
}

// A numbered name's parts around its number, the extension left out: a name pattern's, or the
// format's with its prefix, the old name and the suffix.
NumberedNext NumberedPartsOf(const BaseParts& parts) {
    const NamingOptions& naming = parts.options.naming;
    NumberedNext next;
    if (!naming.namePattern.Empty()) {
        const PatternName name = PatternNameOf(naming.namePattern, ValuesOf(parts));
        next.before = name.before;
        next.digits = name.width;
        next.after = name.after;
        next.shape = PatternShapeOf(name);
        return next;
    }
    next.before = naming.prefix;
    next.key = CountKeyOf(naming.format, parts.stamp).value_or("");
    next.digits = DigitsOf(naming.format, naming.digits);
    if (parts.options.keepName) {
        next.after = "_" + std::string(parts.oldBase);
    }
    next.after += naming.suffix;
    return next;
}

// How a run names member with a later number than the plan's, when another program takes the
// number meanwhile; nothing when the description would not give the planned path back (a
// pattern's name that had "_" put after a Windows device's: a later number, of no fewer digits,
// never makes a device's name when the planned one did not).
// common: NumberedPartsOf(parts), the same for every member of the unit.
std::shared_ptr<const NumberedNext> NextOf(const Member& member, const NumberedNext& common,
                                           std::int64_t number, int unit) {
    const Candidate& candidate = member.candidate;
    auto next = std::make_shared<NumberedNext>(common);
    next->folder = candidate.path.substr(0, candidate.path.size() - candidate.fileName.size());
    next->number = number;
    next->after += member.tail;
    next->unit = unit;
    if (!GivesPath(*next, number, candidate.path)) {
        return nullptr;
    }
    return next;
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
    const NamePattern& pattern = options.naming.namePattern;
    if (!stamp && (options.naming.format != NameFormat::Keep || !pattern.Empty())) {
        const std::int64_t shift = sources.front().shift;
        for (const UnitSource& source : sources) {
            view.AddRow(MakeMessageRow(
                shift != 0 ? texts::ShiftLeavesNames(source.path, FormatClockShift(shift))
                           : texts::TimeNotConvertible(source.path),
                source.path));
        }
        return;
    }
    // Renamed in place: the lead's folder, as PathName::SetPathTrimmed would write it.
    const std::string_view baseFolder = copyMode ? std::string_view(destination.GetPath())
                                                 : sys::TrimTrailingSeparator(lead.directory);
    const BaseParts parts{options, lead.baseName, stamp ? std::string_view(*stamp) : "",
                          sources.front().camera};
    const std::string dateFolder = DateFolderBelow(baseFolder, copyMode, parts);
    const std::string joined =
        dateFolder.empty() ? std::string() : sys::JoinPath(baseFolder, dateFolder);
    const std::string_view folder = dateFolder.empty() ? baseFolder : std::string_view(joined);
    // A date folder not made yet holds nothing: its names need no look at the disk.
    const bool absent = !dateFolder.empty() && existingNames != nullptr &&
                        existingNames->AbsentBelow(baseFolder, FirstStep(dateFolder), folder);

    SkipIds(static_cast<int>(sources.size()) - 1);
    std::vector<Member> members = MembersOf(sources, lead, marks);
    for (Member& member : members) {
        member.candidate.dateFolder = dateFolder;
    }
    const PassKnowledge pass{existingNames, sharedStatuses};
    std::string base;
    std::int64_t number = 0;  // the number given, for a numbered format or pattern
    bool named = false;
    ContentIndex* contents =
        copyMode && existingNames != nullptr ? &existingNames->Contents() : nullptr;
    const bool keeps = KeepsItsName(parts);
    const bool patterned = !pattern.Empty();
    const bool numbered =
        !keeps && (patterned ? pattern.HasNumber() : IsNumbered(options.naming.format));
    // A new number never tells that a file is there: only its bytes do, before a number is taken.
    if (contents != nullptr && numbered && AllThere(members, folder, *contents)) {
        AddEqualRows(view, members, options.showFullPath);
        return;
    }
    // A plan of one file has numbers of its own.
    std::variant<std::monostate, NumberCounters, PatternNumbers> own;
    if (keeps) {
        base = parts.oldBase;  // a name of the chosen form stays, whatever the options
        named = WalkSuffixes(members, base, folder, pass);
    } else if (patterned && numbered) {
        PatternNumbers& numbers = existingNames != nullptr ? existingNames->PatternCounts()
                                                           : own.emplace<PatternNumbers>();
        if (absent) {
            numbers.KnownEmpty(folder);
        }
        named = WalkPatternNumbers(members, base, number, folder, pass, numbers, parts);
    } else if (patterned) {
        base = WithNumber(PatternNameOf(pattern, ValuesOf(parts)), 0);
        named = WalkSuffixes(members, base, folder, pass);
    } else if (IsNumbered(options.naming.format)) {
        const NamingOptions& naming = options.naming;
        NumberCounters& numbers =
            existingNames != nullptr
                ? existingNames->Numbers(naming.format, naming.prefix, naming.suffix)
                : own.emplace<NumberCounters>(naming.format, naming.prefix, naming.suffix);
        if (absent) {
            numbers.KnownEmpty(folder);
        }
        named = WalkFormatNumbers(members, base, number, folder, pass, numbers, parts);
    } else {
        base = Composed(parts, options.naming.format == NameFormat::Keep ? parts.oldBase : *stamp);
        named = WalkSuffixes(members, base, folder, pass);
    }
    if (!named || (!options.naming.folderPattern.Empty() && !FoldersFit(dateFolder))) {
        for (const Member& member : members) {
            view.AddRow(
                MakeMessageRow(texts::NoNameFits(member.source->path), member.source->path));
        }
        return;
    }
    // A file at its new name with its size and time is it; else its copy may be there under
    // another name or time (a tool that dropped the times), which only its bytes tell.
    if (contents != nullptr && !numbered && AnyToCarryOut(members) &&
        AllThere(members, folder, *contents)) {
        AddEqualRows(view, members, options.showFullPath);
        return;
    }

    int unit = 0;  // the id of the unit's first entry
    const NumberedNext common = numbered ? NumberedPartsOf(parts) : NumberedNext{};
    for (Member& member : members) {
        const std::string& source = member.source->path;
        if (member.unreadable) {
            view.AddRow(MakeMessageRow(texts::CannotOpenFile(source), source));
            continue;
        }
        if (member.equal) {
            AddEqualRow(view, source, member.candidate, options.showFullPath);
            continue;
        }
        if (existingNames != nullptr) {
            existingNames->AddPlanned(folder, member.candidate.fileName);
        }
        if (const auto status = contents != nullptr ? StatusOf(*member.source) : std::nullopt) {
            contents->AddPlanned(folder, source, status->size, member.candidate.fileName);
        }
        RenameEntry& entry = entries.emplace_back();
        entry.copy = copyMode;
        GiveStatus(member.source->status, entry);
        if (numbered) {  // a number taken at run time is passed over
            unit = unit == 0 ? entry.GetID() : unit;
            entry.next = NextOf(member, common, number, unit);
        }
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
    unit.camera = time.model;
    PlanUnit(view, copyMode, entries, std::span(&unit, 1), FormatStamp(time), options, destination,
             existingNames, sharedStatuses);
}
