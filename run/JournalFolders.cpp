#include "run/JournalFolders.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_set>

#include "plan/DateFolders.h"
#include "plan/SourceFolder.h"
#include "sys/FileSystem.h"
#include "sys/MadeFolders.h"
#include "sys/PathSyntax.h"
#include "sys/Text.h"
#include "sys/Unfollowed.h"

namespace {

// The ends of the steps of path after its drive: the index just past each step's last byte,
// where a separator (or the path's end) follows. The second byte of a double-byte character is
// never a separator.
std::vector<std::size_t> StepEnds(std::string_view path) {
    std::vector<std::size_t> ends;
    for (std::size_t i = sys::DriveLength(path); i < path.size(); ++i) {
        if (sys::IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (sys::IsSeparator(path[i])) {
            ends.push_back(i);
        }
    }
    ends.push_back(path.size());
    return ends;
}

// Whether path is absolute and has no "." or ".." step.
bool IsClean(std::string_view path) {
    const std::size_t drive = sys::DriveLength(path);
    if (path.size() <= drive || !sys::IsSeparator(path[drive])) {
        return false;
    }
    std::size_t start = drive;
    for (const std::size_t end : StepEnds(path)) {
        const std::string_view step = path.substr(start, end - start);
        if (step == "." || step == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Whether path lies below folder: folder, then a separator, then more.
bool LiesIn(std::string_view path, std::string_view folder) {
    folder = sys::TrimTrailingSeparator(folder);
    const std::size_t length = sys::IsRootPath(folder) ? 0 : folder.size();
    return path.size() > length + 1 && sys::IsSeparator(path[length]) &&
           sys::SamePath(path.substr(0, length), folder.substr(0, length));
}

// The folders of path from the one after prefixLength bytes down to the file's own, each as a
// path; checks that none is a link, each folder asked once.
class LinkCheck {
public:
    bool PassesNoLink(std::string_view path, std::size_t prefixLength) {
        for (const std::size_t end : StepEnds(path)) {
            if (end <= prefixLength || end == path.size()) {
                continue;
            }
            std::string folder(path.substr(0, end));
            if (sound.contains(folder)) {
                continue;
            }
            if (sys::IsLink(folder)) {
                return false;
            }
            sound.insert(std::move(folder));
        }
        return true;
    }

private:
    std::unordered_set<std::string> sound;
};

std::string_view FolderOf(std::string_view path) {
    return FolderOfPath(path);
}

// Whether a rename's destination lies where a run puts it: in its source's folder, or in a date
// folder of it.
bool RenamedWhereRunPuts(const JournalOperation& operation, const NamePattern* pattern) {
    const std::string_view from = FolderOf(operation.source);
    const std::string_view to = FolderOf(operation.destination);
    return sys::SamePath(from, to) || IsRunFolderBelow(to, from, pattern);
}

// Whether folder is a date folder (or, with baseToo, the base itself) on the way to an
// operation's destination below its base: a rename's own folder, a copy's recorded folder.
bool OnTheWay(std::string_view folder, const JournalContents& contents, const NamePattern* pattern,
              bool baseToo) {
    const auto below = [&](std::string_view base) {
        return IsRunFolderBelow(folder, base, pattern) ||
               (baseToo && sys::SamePath(folder, sys::TrimTrailingSeparator(base)));
    };
    for (const JournalOperation& operation : contents.operations) {
        const std::string_view to = FolderOf(operation.destination);
        if (!sys::SamePath(to, folder) && !LiesIn(to, folder)) {
            continue;
        }
        if (!operation.copy) {
            if (below(FolderOf(operation.source))) {
                return true;
            }
            continue;
        }
        for (const RunFolder& recorded : contents.folders) {
            if (below(recorded.path)) {
                return true;
            }
        }
    }
    return false;
}

// Whether temporary is a name the run made a folder under, in a folder on the way to a file.
bool MadeUnderTemporaryName(std::string_view temporary, const JournalContents& contents,
                            const NamePattern* pattern) {
    const std::string_view parent = FolderOf(temporary);
    const std::string_view name = temporary.substr(std::min(temporary.size(), parent.size() + 1));
    return sys::IsFolderTemporaryName(name) && OnTheWay(parent, contents, pattern, true);
}

std::optional<std::string> OutsideRecordedFolders(const JournalContents& contents) {
    const std::optional<NamePattern> parsed = FolderPatternOf(contents);
    const NamePattern* pattern = parsed ? &*parsed : nullptr;
    for (const RunFolder& folder : contents.folders) {
        if (!IsClean(folder.path)) {
            return folder.path;
        }
        // A link put in the folder's place would lead each step to another folder. A real
        // folder of another identity is not refused: a memory card mounted again numbers its
        // folders anew, and each step proves its own file.
        const auto now = sys::IdentityOf(folder.path);
        if (folder.identity && now && now != folder.identity && sys::IsLink(folder.path)) {
            return folder.path;
        }
    }
    LinkCheck links;
    for (const JournalOperation& operation : contents.operations) {
        for (const std::string* path : {&operation.source, &operation.destination}) {
            if (!IsClean(*path)) {
                return *path;
            }
            bool inside = false;
            for (const RunFolder& folder : contents.folders) {
                const std::string_view trimmed = sys::TrimTrailingSeparator(folder.path);
                if (LiesIn(*path, trimmed) && links.PassesNoLink(*path, trimmed.size())) {
                    inside = true;
                    break;
                }
            }
            if (!inside) {
                return *path;
            }
        }
        if (!operation.copy && !RenamedWhereRunPuts(operation, pattern)) {
            return operation.destination;
        }
    }
    for (const RunFolder& made : contents.made) {
        if (!IsClean(made.path) || !OnTheWay(made.path, contents, pattern, false)) {
            return made.path;
        }
    }
    for (const std::string& temporary : contents.making) {
        if (!IsClean(temporary) || !MadeUnderTemporaryName(temporary, contents, pattern)) {
            return temporary;
        }
    }
    return std::nullopt;
}

// A journal that names no folders: its paths must be sound by themselves, and a rename, as such
// a run made it, within its own folder.
std::optional<std::string> UnsoundWithoutFolders(const JournalContents& contents) {
    for (const JournalOperation& operation : contents.operations) {
        for (const std::string* path : {&operation.source, &operation.destination}) {
            if (!IsClean(*path) || sys::IsLink(std::string(FolderOf(*path)))) {
                return *path;
            }
        }
        if (!operation.copy &&
            !sys::SamePath(FolderOf(operation.source), FolderOf(operation.destination))) {
            return operation.destination;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<RunFolder> RunFoldersOf(const PlanModel& model) {
    std::vector<RunFolder> folders;
    std::set<std::string> seen;
    const auto add = [&](const std::string& path) {
        if (!path.empty() && seen.insert(path).second) {
            folders.push_back({path, sys::IdentityOf(path)});
        }
    };
    const std::vector<std::string> sourceFolders = SourceFolders(model.sources);
    for (const std::string& folder : sourceFolders) {
        add(folder);
    }
    for (const std::string& folder : sourceFolders) {
        const PathName* destination =
            model.copyMode ? CopyDestination(model, PathName(folder)) : nullptr;
        if (destination != nullptr) {
            add(sys::WithoutTrailingSeparator(destination->GetPath()));
        }
    }
    return folders;
}

std::optional<std::string> PathOutsideRun(const JournalContents& contents) {
    // A later number than planned lies beside the planned name, never elsewhere.
    for (std::size_t i = 0; i < contents.given.size() && i < contents.operations.size(); ++i) {
        const std::string_view planned = FolderOfPath(contents.operations[i].destination);
        for (const GivenName& name : contents.given[i]) {
            if (!IsClean(name.path) || FolderOfPath(name.path).empty() ||
                !sys::SamePath(FolderOfPath(name.path), planned)) {
                return name.path;
            }
        }
    }
    if (contents.folders.empty() && !contents.making.empty()) {
        return contents.making.front();  // a run that makes folders records its own
    }
    if (contents.folders.empty() && !contents.made.empty()) {
        return contents.made.front().path;
    }
    return contents.folders.empty() ? UnsoundWithoutFolders(contents)
                                    : OutsideRecordedFolders(contents);
}

std::string_view FolderOfPath(std::string_view path) {
    const std::vector<std::size_t> ends = StepEnds(path);
    return ends.size() < 2 ? std::string_view() : path.substr(0, ends[ends.size() - 2]);
}

bool IsRunFolderBelow(std::string_view folder, std::string_view base, const NamePattern* pattern) {
    base = sys::TrimTrailingSeparator(base);
    if (!LiesIn(folder, base)) {
        return false;
    }
    const std::size_t length = sys::IsRootPath(base) ? 0 : base.size();
    const std::string_view relative = folder.substr(length + 1);
    return IsDateFolder(relative) || (pattern != nullptr && IsPatternFolder(*pattern, relative));
}

std::optional<NamePattern> FolderPatternOf(const JournalContents& contents) {
    if (contents.folderPattern.empty()) {
        return std::nullopt;
    }
    ParsedPattern parsed = ParseFolderPattern(contents.folderPattern);
    if (parsed.refusal) {
        return std::nullopt;
    }
    return std::move(parsed.pattern);
}
