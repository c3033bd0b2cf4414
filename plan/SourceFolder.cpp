#include "plan/SourceFolder.h"

#include "sys/PathSyntax.h"

std::optional<sys::FileStatus> SourceStatus(const std::string& path) {
    if (path.size() == 2 && sys::DriveLength(path) == 2) {
        return sys::StatusOf(path + sys::PathSeparator() + ".");
    }
    return sys::StatusOf(path);
}

namespace {

// Removes one trailing separator, the platform's own only, and never the root's.
std::string WithoutTrailingSeparator(std::string folder, bool anySeparator) {
    if (!sys::EndsWithSeparator(folder) || sys::IsRootPath(folder)) {
        return folder;
    }
    if (anySeparator || folder.back() == sys::PathSeparator()) {
        folder.pop_back();
    }
    return folder;
}

std::string FolderOf(const PathName& source) {
    const auto status = sys::StatusOf(source.GetPath());
    return status && status->isFolder ? source.GetPath() : source.GetDirectory();
}

}  // namespace

PathName FolderOfSource(const std::string& path, bool isFolder) {
    if (isFolder) {
        return PathName(path);
    }
    return PathName(WithoutTrailingSeparator(PathName(path).GetDirectory(), false));
}

std::optional<PathName> FirstSourceFolder(const PathList& sources) {
    for (const PathName& source : sources) {
        if (source.GetPath().size() >= sys::LongestPath()) {
            continue;
        }
        if (const auto status = SourceStatus(source.GetPath())) {
            return FolderOfSource(source.GetPath(), status->isFolder);
        }
    }
    return std::nullopt;
}

std::string CommonSourceFolder(const PathList& sources) {
    std::string folder;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string next = FolderOf(sources[i]);
        if (i == 0) {
            folder = next;
        } else if (next != folder) {
            return {};
        }
    }
    return WithoutTrailingSeparator(folder, true);
}

bool CopiesElsewhere(const PlanModel& model, const PathName& folder) {
    const auto known = model.folderMap.find(folder);
    if (known == model.folderMap.end()) {
        return false;
    }
    const PathName* destination = FindPathById(model.destinations, known->second);
    return destination != nullptr && !EqualsIgnoringCase(destination->GetPath(), folder.GetPath());
}
