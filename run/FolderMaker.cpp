#include "run/FolderMaker.h"

#include <cerrno>
#include <utility>

#include "run/JournalFolders.h"
#include "sys/FileSystem.h"
#include "sys/MadeFolders.h"
#include "sys/PathSyntax.h"
#include "sys/Unfollowed.h"

FolderMaker::FolderMaker(std::vector<RunFolder> runFolders, IRunRecorder* recorder,
                         const std::string& folderPattern)
    : runFolders(std::move(runFolders)), recorder(recorder) {
    if (ParsedPattern parsed = ParseFolderPattern(folderPattern); !parsed.refusal) {
        pattern = std::move(parsed.pattern);
    }
}

std::string FolderMaker::BaseOf(const PlannedOperation& operation, std::string_view folder) const {
    if (!operation.copy) {
        const std::string_view own = FolderOfPath(operation.source);
        return IsRunFolderBelow(folder, own, pattern ? &*pattern : nullptr) ? std::string(own)
                                                                            : std::string();
    }
    for (const RunFolder& base : runFolders) {
        if (IsRunFolderBelow(folder, base.path, pattern ? &*pattern : nullptr)) {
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
    if (const auto status = sys::StatusOf(folder)) {
        // Another program's folder, or one an earlier run made: used, never taken as this run's.
        if (!status->isFolder) {
            return EEXIST;
        }
        ready.insert(folder);
        return 0;
    }
    // Made under a name of its own, its identity recorded, and only then moved to its path: no
    // folder stands there that the record does not prove the run's.
    const std::string temporary =
        sys::FolderTemporaryName(std::string(FolderOfPath(folder)), ++madeCount);
    if (const int error = recorder != nullptr ? recorder->MakingFolder(temporary) : 0) {
        return error;
    }
    if (const int error = sys::MakeFolder(temporary)) {
        return error;
    }
    const auto identity = sys::IdentityOf(temporary);
    int error = !identity             ? EIO
                : recorder != nullptr ? recorder->MadeFolder({folder, identity})
                                      : 0;
    if (error == 0) {
        error = sys::MoveFolderNoReplace(temporary, folder);
    }
    (void)sys::RemoveEmptyFolder(temporary);  // gone once moved; else the record names it
    if (error == EEXIST) {
        // Another program made the folder meanwhile: its identity is not the one recorded.
        const auto status = sys::StatusOf(folder);
        error = status && status->isFolder && !sys::IsLink(folder) ? 0 : EEXIST;
    }
    if (error == 0) {
        ready.insert(folder);
    }
    return error;
}
