#include "run/FolderMaker.h"

#include <cerrno>
#include <utility>

#include "run/JournalFolders.h"
#include "sys/FileSystem.h"
#include "sys/MadeFolders.h"
#include "sys/PathSyntax.h"
#include "sys/Unfollowed.h"

FolderMaker::FolderMaker(std::vector<RunFolder> runFolders, IRunRecorder* recorder)
    : runFolders(std::move(runFolders)), recorder(recorder) {}

std::string FolderMaker::BaseOf(const PlannedOperation& operation, std::string_view folder) const {
    if (!operation.copy) {
        const std::string_view own = FolderOfPath(operation.source);
        return IsDateFolderBelow(folder, own) ? std::string(own) : std::string();
    }
    for (const RunFolder& base : runFolders) {
        if (IsDateFolderBelow(folder, base.path)) {
            return std::string(sys::TrimTrailingSeparator(base.path));
        }
    }
    return {};
}

int FolderMaker::Prepare(const PlannedOperation& operation) {
    const std::string folder(FolderOfPath(operation.destination));
    if (ready.contains(folder)) {
        return 0;
    }
    const std::string base = BaseOf(operation, folder);
    if (base.empty()) {
        return 0;  // no date folder: the operation finds its folder as it is
    }
    // The steps from the base down, each made when missing.
    std::vector<std::string> steps;
    for (std::string step = folder; step.size() > base.size();
         step = std::string(FolderOfPath(step))) {
        steps.push_back(step);
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (const int error = Make(*step); error != 0) {
            return error;
        }
    }
    return 0;
}

int FolderMaker::Make(const std::string& folder) {
    if (ready.contains(folder)) {
        return 0;
    }
    // A link in a date folder's place would lead the files elsewhere.
    if (sys::IsLink(folder)) {
        return ELOOP;
    }
    int error = sys::MakeFolder(folder);
    if (error == EEXIST) {
        // Another program's folder, or one an earlier run made: used, never taken as this run's.
        const auto status = sys::StatusOf(folder);
        if (!status || !status->isFolder || sys::IsLink(folder)) {
            return EEXIST;
        }
        ready.insert(folder);
        return 0;
    }
    if (error != 0) {
        return error;
    }
    const auto identity = sys::IdentityOf(folder);
    error = !identity ? EIO : recorder != nullptr ? recorder->MadeFolder({folder, identity}) : 0;
    if (error != 0) {
        // Unrecorded, an undo could not tell it from another's: it goes while it is still empty.
        (void)sys::RemoveEmptyFolder(folder);
        return error;
    }
    ready.insert(folder);
    return 0;
}
