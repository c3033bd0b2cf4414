/*
 * Works out the folder a source stands for and the destination its files are copied to.
 * FolderOfSource relies on what the caller already knows of the source, while CommonSourceFolder
 * and SourceFolders query the file system for each one through FolderOf. Folders are compared with
 * sys::SamePath, not byte by byte.
 */
#include "plan/SourceFolder.h"

#include <algorithm>
#include <utility>

#include "sys/PathSyntax.h"

std::optional<sys::FileStatus> SourceStatus(const std::string& path) {
    // Under Windows a bare "C:" means the current directory of that drive; "C:\." names its root.
    if (path.size() == 2 && sys::DriveLength(path) == 2) {
        return sys::StatusOf(path + sys::PathSeparator() + ".");
    }
    return sys::StatusOf(path);
}

namespace {

// Removes one trailing separator when it is the platform's own ('\\' under Windows syntax: a
// trailing '/' of a file's directory stays there).
std::string WithoutOwnTrailingSeparator(std::string folder) {
    // The empty test comes first because back() on an empty string is undefined.
    if (folder.empty() || folder.back() != sys::PathSeparator()) {
        return folder;
    }
    return sys::WithoutTrailingSeparator(std::move(folder));
}

std::string FolderOf(const PathName& source) {
    const auto status = sys::StatusOf(source.GetPath());
    // A source whose status cannot be read is treated as a file and gives its directory.
    return status && status->isFolder ? source.GetPath() : source.GetDirectory();
}

}  // namespace

PathName FolderOfSource(const std::string& path, bool isFolder) {
    if (isFolder) {
        return PathName(path);
    }
    return PathName(WithoutOwnTrailingSeparator(PathName(path).GetDirectory()));
}

std::string CommonSourceFolder(const PathList& sources) {
    std::string folder;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string next = FolderOf(sources[i]);
        if (i == 0) {
            folder = next;
        } else if (!sys::SamePath(next, folder)) {
            // One differing folder settles it: the empty result means no common folder, as it does
            // for an empty list.
            return {};
        }
    }
    return sys::WithoutTrailingSeparator(folder);
}

std::vector<std::string> SourceFolders(const PathList& sources) {
    std::vector<std::string> folders;
    for (const PathName& source : sources) {
        std::string folder = sys::WithoutTrailingSeparator(FolderOf(source));
        const bool known =
            std::any_of(folders.begin(), folders.end(),
                        [&](const std::string& seen) { return sys::SamePath(seen, folder); });
        // Folders keep the order and the spelling of their first appearance.
        if (!known) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

const PathName* CopyDestination(const PlanModel& model, const PathName& folder) {
    const auto known = model.folderMap.find(folder);
    if (known == model.folderMap.end()) {
        return nullptr;
    }
    const PathName* destination = FindPathById(model.destinations, known->second);
    // An id that no destination has, or a destination that is the folder itself, counts as no
    // copy, just like a folder absent from the map.
    if (destination == nullptr || sys::SamePath(destination->GetPath(), folder.GetPath())) {
        return nullptr;
    }
    return destination;
}

bool CopiesElsewhere(const PlanModel& model, const PathName& folder) {
    return CopyDestination(model, folder) != nullptr;
}
