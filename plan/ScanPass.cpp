/*
 * Gathers files into PassState, turns unusable ones into message rows, and afterwards drops
 * sources that repeat a file already gathered. Files found in folders pass through
 * FoundForPlan::Add, which registers the folder, and on to AddFile. Items hold bare pointers to
 * statuses and names, whose owners must outlive them.
 */
#include "plan/ScanPass.h"

#include <algorithm>

#include "plan/Texts.h"
#include "sys/PathSyntax.h"
#include "sys/Text.h"

void AddFile(PassState& pass, const WalkedEntry& status, const char* name, std::uint32_t folder) {
    const ScanItem item{&status, name, folder, {status.modified}};
    // A status read relative to the folder does not make a path too long for the run usable.
    const bool reachable = pass.folders[folder].size() + std::strlen(name) < sys::LongestPath();
    if (!status.statusRead || !status.regular || !reachable) {
        const std::string path = pass.PathOf(item);
        pass.messages.push_back(MakeMessageRow(
            status.statusRead && reachable ? texts::NotAFile(path) : texts::MissingSource(path),
            path));
        return;
    }
    pass.longestPath =
        std::max(pass.longestPath, pass.folderWidths[folder] + sys::DisplayWidth(name));
    pass.items.push_back(item);
}

void FoundForPlan::Add(const std::string& folder, const sys::FolderListing& listing,
                       const char* name, const WalkedEntry& entry) {
    if (!excluded.empty() && excluded.contains(folder + name)) {
        return;
    }
    // Only the last folder is compared, so a folder's files share one entry when they arrive in
    // succession. The three vectors grow together because one index serves them all.
    if (pass.folders.back() != folder) {
        pass.folders.push_back(folder);
        pass.folderWidths.push_back(sys::DisplayWidth(folder));
        pass.listings.push_back(&listing);
    }
    AddFile(pass, entry, name, static_cast<std::uint32_t>(pass.folders.size() - 1));
}

void DropFilesReachedTwice(PassState& pass) {
    // Sources that are files are few: only their identities are gathered.
    std::set<sys::FileIdentity> sources;
    for (const ScanItem& item : pass.items) {
        // Folder 0 is the empty one, which marks a file named directly as a source.
        if (item.folder == 0 && item.status->identityKnown) {
            sources.insert(item.status->identity);
        }
    }
    if (sources.empty()) {
        return;
    }
    std::set<sys::FileIdentity> reached;
    for (const ScanItem& item : pass.items) {
        if (item.folder != 0 && item.status->identityKnown &&
            sources.contains(item.status->identity)) {
            reached.insert(item.status->identity);
        }
    }
    std::erase_if(pass.items, [&](const ScanItem& item) {
        // A failed insert means the identity was met before: of a file named twice as a source,
        // the first item stays and the second goes.
        return item.folder == 0 && item.status->identityKnown &&
               !reached.insert(item.status->identity).second;
    });
}
