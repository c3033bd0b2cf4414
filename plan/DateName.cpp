#include "plan/DateName.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "plan/Texts.h"
#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"

std::optional<std::string> FormatStamp(std::int64_t time) {
    const auto local = sys::LocalCalendarTime(time);
    if (!local) {
        return std::nullopt;
    }
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%4.4d%2.2d%2.2d-%2.2d%2.2d%2.2d", local->year, local->month,
                  local->day, local->hour, local->minute, local->second);
    return std::string(stamp);
}

namespace {

// Reads the number at bytes [start, start + length) the way atoi reads a C string.
int ReadNumber(const std::string& text, std::size_t start, std::size_t length) {
    const std::string field = text.substr(start, length);
    return std::atoi(field.c_str());
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

bool IsStampName(const std::string& baseName) {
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

    bool fellBack = false;  // the time is the modification time, for want of a capture time

    std::string Shown(bool showFullPath) const {
        const std::string& name = showFullPath ? path : fileName;
        return fellBack ? name + texts::ModifiedTimeMark() : name;
    }
};

void AddPlannedRow(IListBoxView& view, const std::string& source, const Candidate& candidate,
                   bool copyMode, int entryId, bool showFullPath) {
    ListCell operation = copyMode ? MakeCell(texts::CopyWord(), colours::kDefaultText, 0x64C8FF)
                                  : MakeCell(texts::RenameWord(), 0x01FF01, 0xFF6464);
    view.AddRow(MakeThreeCellRow(MakeCell(source), std::move(operation),
                                 MakeCell(candidate.Shown(showFullPath)), entryId));
}

void AddEqualRow(IListBoxView& view, const std::string& source, const Candidate& candidate,
                 bool showFullPath) {
    view.AddRow(MakeThreeCellRow(MakeCell(source),
                                 MakeCell(texts::AlreadyThere(), colours::kWhite, 0xFF3232),
                                 MakeCell(candidate.Shown(showFullPath)), 0));
}

}  // namespace

void PlanFile(IListBoxView& view, bool copyMode, std::vector<RenameEntry>& entries,
              const std::string& source, const FileTime& time, const PlanOptions& options,
              PathName destination, ExistingNames* existingNames) {
    const PathName sourceName(source);
    const auto stamp = FormatStamp(time.time);
    if (!stamp) {
        view.AddRow(MakeMessageRow(texts::TimeNotConvertible(source)));
        return;
    }
    if (!copyMode) {
        destination.SetPathTrimmed(sourceName.GetDirectory());
    }
    const std::string& folder = destination.GetPath();
    const std::string& oldBase = sourceName.GetBaseName();
    const std::string& extension = sourceName.GetExtension();
    std::string base = options.keepName ? *stamp + "_" + oldBase : *stamp;
    if (IsStampName(oldBase)) {
        base = oldBase;  // a date name stays, whatever the time and the options
    }

    Candidate candidate;
    candidate.fellBack = time.fellBack;
    for (;; base = NextSuffixedName(base)) {
        candidate.fileName = base + extension;
        candidate.path = sys::JoinPath(folder, candidate.fileName);
        if (existingNames != nullptr && !existingNames->MayExist(folder, candidate.fileName)) {
            break;
        }
        const auto existing = sys::StatusOf(candidate.path);
        if (!existing) {
            break;
        }
        const auto sourceStatus = sys::StatusOf(source);
        if (!sourceStatus) {
            view.AddRow(MakeMessageRow(texts::CannotOpenFile(source)));
            return;
        }
        if (existing->modified == sourceStatus->modified && existing->size == sourceStatus->size) {
            AddEqualRow(view, source, candidate, options.showFullPath);
            return;
        }
    }

    RenameEntry& entry = entries.emplace_back();
    entry.source = source;
    entry.destination = candidate.path;
    entry.copy = copyMode;
    AddPlannedRow(view, source, candidate, copyMode, entry.GetID(), options.showFullPath);
}
