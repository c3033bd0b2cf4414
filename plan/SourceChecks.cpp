/*
 * Takes the sources through two steps: CheckSources learns what each one is and has the walk read
 * all the folders in one call, then ScanSource uses each check to add files to the pass or to
 * report why it cannot. Folders go on to ScanFolder, which searches what the walk has read. Both
 * steps need the same depth, and the sources must stay in place while the pass is used, since its
 * items point into their paths.
 */
#include "plan/SourceChecks.h"

#include <utility>

#include "plan/ListRow.h"
#include "plan/PassDestination.h"
#include "plan/SourceFolder.h"
#include "plan/Texts.h"
#include "sys/PathSyntax.h"

namespace {

void ScanFolder(IListBoxView& view, PlanModel& model, PassState& pass, FolderWalk& walk, int index,
                const std::string& path, int depth) {
    if (depth <= 0) {
        return;
    }
    // A folder without a known identity cannot be recognised and is searched again.
    if (const auto& identity = walk.At(index).identity;
        identity && pass.search.entered.contains(*identity)) {
        return;  // searched already, from another source
    }
    if (!walk.At(index).readable) {
        view.AddRow(MakeMessageRow(texts::NothingFound(path), path));
        return;
    }
    FoundForPlan files(pass, model.excluded);
    // The source folder itself counts as the first level, so depth 1 leaves 0 levels of subfolders
    // to search.
    const int found = SearchWalkedFolder(walk, index, path, depth - 1, files, pass.search);
    // Read before the messages move to the pass. They are cleared after each search, so this
    // speaks of the current source alone.
    const bool nothingLeftOut = pass.search.messages.empty();
    for (ListRow& message : pass.search.messages) {
        pass.messages.push_back(std::move(message));
    }
    pass.search.messages.clear();
    if (found == 0) {
        // A folder that holds no files (an empty card, a card's root with subfolders off) left
        // nothing out; one whose files could not be read did.
        view.AddRow(nothingLeftOut ? MakeNoteRow(texts::NoFilesToPlan(path), path)
                                   : MakeMessageRow(texts::NothingFound(path), path));
    }
}

}  // namespace

std::vector<SourceCheck> CheckSources(const PathList& sources, FolderWalk& walk, int depth) {
    std::vector<SourceCheck> checks(sources.size());
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string& path = sources[i].GetPath();
        checks[i].tooLong = path.size() >= sys::LongestPath();
        if (!checks[i].tooLong) {
            checks[i].status = SourceStatus(path);
        }
        if (checks[i].status && checks[i].status->isFolder && depth > 0) {
            folders.push_back(path);
        }
    }
    const std::vector<int> walked = walk.Read(folders, depth - 1);
    std::size_t next = 0;
    for (SourceCheck& check : checks) {
        // Must be the same condition as in the loop above, so that next stays in step. For a file,
        // folder A and folder B, walked[0] goes to the second check and walked[1] to the third,
        // while the file keeps -1.
        if (check.status && check.status->isFolder && depth > 0) {
            check.walked = walked[next++];
        }
    }
    return checks;
}

void ScanSource(IListBoxView& view, PlanModel& model, PassState& pass, FolderWalk& walk,
                const SourceCheck& check, const std::string& path, int depth) {
    if (check.tooLong) {
        pass.messages.push_back(MakeMessageRow(texts::PathTooLong(path), path));
        return;
    }
    if (!check.status) {
        pass.messages.push_back(MakeMessageRow(texts::MissingSource(path), path));
        return;
    }
    // The first source that has a status sets the destination for the whole pass, even if it then
    // adds no file; too long or missing ones are passed over.
    if (pass.first) {
        pass.destination = DestinationFor(model, FolderOfSource(path, check.status->isFolder));
        pass.first = false;
    }
    if (check.status->isFolder) {
        if (check.walked >= 0) {
            ScanFolder(view, model, pass, walk, check.walked, path, depth);
        }
        return;
    }
    if (!check.status->isFile) {
        pass.messages.push_back(MakeMessageRow(texts::NotAFile(path), path));
        return;
    }
    if (model.excluded.contains(path)) {
        return;
    }
    // The identity comes with the status, in the one call it costs.
    const auto found = sys::StatusAndIdentityOf(path);
    // A deque does not move its elements when it grows at the end, so the pointers that earlier
    // items hold stay valid.
    WalkedEntry& status = pass.sourceStatuses.emplace_back();
    status.kind = sys::EntryKind::File;
    // The file may have vanished since CheckSources; AddFile then reports it as missing.
    status.statusRead = found.has_value();
    if (found) {
        status.regular = found->status.isFile;
        status.size = found->status.size;
        status.modified = found->status.modified;
        status.identityKnown = found->identity.has_value();
        status.identity = found->identity.value_or(sys::FileIdentity{});
    }
    // The item keeps this pointer, so path must be the model's own string and not a temporary.
    AddFile(pass, status, path.c_str(), 0);
}
