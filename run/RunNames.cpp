/*
 * Names files row by row during a run and finds a later number when a name is taken. Copy, through
 * its Namer, and Rename both start from First, which sets up the shared unit state. A taken name
 * leads to AfterTaken, which tests a number on the whole unit, moves the files named earlier and
 * returns the next path to try. Success goes to Given, which notes the number in highest and the
 * file in unit.named. Only one unit is held at a time, so its rows have to be handled without
 * another numbered unit in between.
 */
#include "run/RunNames.h"

#include <algorithm>
#include <cerrno>

#include "sys/FileSystem.h"
#include "sys/Unfollowed.h"

namespace {

// Numbers tried past a taken one before the file fails as taken: another program numbering
// into the folder at the same time takes a few thousand at most.
constexpr int kNumbersTried = 100000;
// Rows looked at after a file for the rest of its unit (sidecars, message rows between).
constexpr int kUnitRowsLooked = 64;

// The line break keeps folder and key apart: "a" with "bc" and "ab" with "c" would otherwise share
// one count.
std::string CountOf(const NumberedNext& next) {
    return next.folder + '\n' + next.key;
}

bool Taken(const std::string& path) {
    return sys::IsLink(path) || sys::StatusOf(path).has_value();
}

// text with the last of old made new; a text without it stays.
void ReplaceLast(std::string& text, const std::string& old, const std::string& now) {
    const std::size_t at = text.rfind(old);
    // rfind finds an empty text at the end, so an empty old would append now without this test.
    // With old "x1" and now "x2", "x1 to x1" becomes "x1 to x2".
    if (!old.empty() && at != std::string::npos) {
        text.replace(at, old.size(), now);
    }
}

}  // namespace

RunNames::RunNames(PlanModel& model, IListBoxView& view, IRunRecorder* recorder)
    : model(model), view(view), recorder(recorder) {}

int RunNames::Namer::Naming(const std::string& path, const sys::FileIdentity& made,
                            std::int64_t madeAt) {
    born = madeAt;
    return names.Record(record, made, born, path, path == entry.destination);
}

std::optional<std::string> RunNames::Namer::AfterTaken(const std::string&) {
    return names.AfterTaken(row, entry);
}

int RunNames::Record(std::size_t record, const sys::FileIdentity& file, std::int64_t born,
                     const std::string& path, bool planned) {
    if (recorder == nullptr || record == kNoRecord) {
        return 0;
    }
    return recorder->Giving(record, file, born, path, planned);
}

std::string RunNames::First(const RenameEntry& entry) {
    if (!entry.next) {
        return entry.destination;
    }
    // Another id drops the number and the named files of the last unit. AfterTaken refuses an
    // entry whose unit is not the current one, so First has to come before it.
    if (entry.next->unit != unit.id) {
        unit = Unit{entry.next->unit, entry.next->number, false, {}};
    }
    if (!unit.moved) {
        return entry.destination;
    }
    return PathWithNumber(*entry.next, unit.number).value_or(entry.destination);
}

sys::CopyResult RunNames::Copy(sys::Copier& copier, int row, RenameEntry& entry,
                               std::size_t record) {
    Namer namer(*this, row, entry, record);
    sys::CopyResult result = copier.Copy(entry.source, First(entry), namer);
    if (result.error == 0) {
        Given(row, entry, record, result.named, result.made, namer.born);
    }
    return result;
}

int RunNames::Rename(sys::SourceRenamer& renamer, int row, RenameEntry& entry, std::size_t record) {
    const auto planned =
        entry.identityKnown ? std::optional(entry.identity) : std::optional<sys::FileIdentity>();
    std::optional<sys::FileIdentity> identity = planned;
    std::int64_t born = 0;
    std::string path = First(entry);
    for (;;) {
        if (path != entry.destination) {
            // Looked up at most once and held over later rounds; without an identity to record, no
            // name but the planned one is tried.
            identity = identity ? identity : sys::IdentityOf(entry.source);
            if (!identity) {
                return ENOENT;
            }
            born = born != 0 ? born : sys::BirthOf(entry.source).value_or(0);
            if (const int error = Record(record, *identity, born, path, false); error != 0) {
                return error;
            }
        }
        const int error = renamer.Rename(entry.source, path, planned);
        if (error == 0) {
            Given(row, entry, record, path, identity, born);
            return 0;
        }
        // Only EEXIST asks for another number. The next round records the new path before trying
        // it, and the loop ends when AfterTaken has nothing more to offer.
        auto next = error == EEXIST ? AfterTaken(row, entry) : std::nullopt;
        if (!next) {
            return error;
        }
        path = std::move(*next);
    }
}

std::optional<std::string> RunNames::AfterTaken(int row, const RenameEntry& entry) {
    if (!entry.next || entry.next->unit != unit.id) {
        return std::nullopt;
    }
    const NumberedNext& next = *entry.next;
    std::int64_t& given = highest[CountOf(next)];
    // The search starts above both numbers: a unit at 5 with 7 already given tries 8 first, and a
    // unit at 8 with 8 given tries 9.
    std::int64_t number = std::max(unit.number, given);
    for (int tried = 0; tried < kNumbersTried; ++tried) {
        ++number;
        const auto paths = UnitPaths(row, number);
        if (!paths) {
            return std::nullopt;  // a later number would not fit
        }
        // One taken path rules the number out for the whole unit: with 8.jpg free but 8.raw there,
        // both files go on to try 9.
        if (std::any_of(paths->begin(), paths->end(), Taken)) {
            continue;
        }
        if (!MoveNamed(number)) {
            return std::nullopt;
        }
        unit.number = number;
        unit.moved = true;
        given = std::max(given, number);
        return PathWithNumber(next, number);
    }
    return std::nullopt;
}

RenameEntry* RunNames::EntryOfRow(int row) {
    const ListRow& shown = view.GetRow(row);
    if (!ShowsEntry(shown)) {
        return nullptr;
    }
    RenameEntry* entry = model.FindEntryByIdOrFirst(shown.entryId);
    // The lookup can give an entry with another id, which must not pass for this row's.
    return entry != nullptr && entry->GetID() == shown.entryId ? entry : nullptr;
}

std::optional<std::vector<std::string>> RunNames::UnitPaths(int row, std::int64_t number) {
    std::vector<std::string> paths;
    const auto add = [&](const RenameEntry& entry) {
        auto path = PathWithNumber(*entry.next, number);
        if (path) {
            paths.push_back(std::move(*path));
        }
        return path.has_value();
    };
    for (const NamedFile& named : unit.named) {
        const RenameEntry* entry = EntryOfRow(named.row);
        if (entry == nullptr || !entry->next || !add(*entry)) {
            return std::nullopt;
        }
    }
    // Counted from row itself, whose file is not in unit.named yet: row 10 of 200 looks at rows 10
    // to 73.
    const int end = std::min(view.GetCount(), row + kUnitRowsLooked);
    for (int later = row; later < end; ++later) {
        const RenameEntry* entry = EntryOfRow(later);
        if (entry == nullptr) {
            continue;  // a message row between the files of a unit
        }
        // The first entry of another unit ends the search, so the files of a unit have to stand
        // together in the list.
        if (!entry->next || entry->next->unit != unit.id) {
            break;
        }
        if (!add(*entry)) {
            return std::nullopt;
        }
    }
    return paths;
}

bool RunNames::MoveNamed(std::int64_t number) {
    for (NamedFile& named : unit.named) {
        RenameEntry* entry = EntryOfRow(named.row);
        // entry->next is read unchecked because AfterTaken calls UnitPaths first, which gives
        // nothing if a named row's entry has none.
        const auto path = entry != nullptr ? PathWithNumber(*entry->next, number) : std::nullopt;
        // Recorded first: a kill between the two leaves the file where the undo looks as well.
        if (path && named.born == 0) {
            named.born = sys::BirthOf(named.path).value_or(0);
        }
        if (!path || Record(named.record, named.identity, named.born, *path, false) != 0 ||
            sys::RenameNoReplace(named.path, *path) != 0) {
            return false;
        }
        named.path = *path;
        Show(named.row, *entry, *path);
    }
    return true;
}

void RunNames::Given(int row, RenameEntry& entry, std::size_t record, const std::string& path,
                     const std::optional<sys::FileIdentity>& identity, std::int64_t born) {
    if (entry.next) {
        std::int64_t& given = highest[CountOf(*entry.next)];
        given = std::max(given, unit.moved ? unit.number : entry.next->number);
        // A rename to the planned name may come without an identity, so it is read at the new
        // path; MoveNamed needs one to record a later move.
        const auto known = identity ? identity : sys::IdentityOf(path);
        if (known) {
            unit.named.push_back({row, record, path, *known, born});
        }
    }
    if (path != entry.destination) {
        Show(row, entry, path);
    }
}

// Swaps the part after the folder in the row's texts: with folder "/a/", going from "/a/p7.jpg" to
// "/a/p8.jpg" turns "p7.jpg" into "p8.jpg". The old part is cut from entry.destination, so that is
// overwritten last.
void RunNames::Show(int row, RenameEntry& entry, const std::string& path) {
    if (entry.next) {
        const std::size_t folder = entry.next->folder.size();
        const std::string old =
            entry.destination.substr(std::min(folder, entry.destination.size()));
        const std::string now = path.substr(std::min(folder, path.size()));
        ListRow& shown = view.GetRow(row);
        if (shown.cells.size() >= 3) {
            ReplaceLast(CellAt(shown, 2).text, old, now);
        }
        ReplaceLast(shown.otherNewName, old, now);
    }
    entry.destination = path;
}
