#include "plan/FolderSearch.h"

#include "plan/Texts.h"
#include "sys/CopyTemporary.h"
#include "sys/PathSyntax.h"

namespace {

// A subfolder the search meets: searched when it can be, else a message row in the form of a
// source that cannot be used.
int SearchSubfolder(FolderWalk& walk, int index, const std::string& folder, int depth,
                    FoundFiles& found, FolderSearch& search) {
    if (folder.size() >= sys::LongestPath()) {
        search.messages.push_back(MakeMessageRow(texts::PathTooLong(folder), folder));
        return 0;
    }
    if (index < 0) {
        index = walk.Read({folder}, depth).front();  // not read ahead: read now
    }
    if (!walk.At(index).readable) {
        search.messages.push_back(MakeMessageRow(texts::MissingSource(folder), folder));
        return 0;
    }
    return SearchWalkedFolder(walk, index, folder, depth, found, search);
}

// Keeps the full paths of the files found.
class FoundPaths : public FoundFiles {
public:
    explicit FoundPaths(std::vector<std::string>& files) : files(files) {}
    void Add(const std::string& folder, const sys::FolderListing&, const char* name,
             const WalkedEntry&) override {
        files.push_back(folder + name);
    }

private:
    std::vector<std::string>& files;
};

}  // namespace

int SearchWalkedFolder(FolderWalk& walk, int index, const std::string& folder, int depth,
                       FoundFiles& found, FolderSearch& search) {
    const WalkedFolder& reached = walk.At(index);
    // A folder without an identity is searched: it cannot have been met before under another name.
    if (reached.identity && !search.entered.insert(*reached.identity).second) {
        return 0;
    }
    const WalkedFolder& read = walk.At(walk.Deepest(index, folder, depth));
    if (!read.listing) {
        return 0;
    }
    const std::string prefix = sys::JoinPath(folder, "");
    const sys::FolderListing& listing = *read.listing;
    int count = 0;
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const WalkedEntry& entry = read.entries[i];
        const sys::FolderListing::Entry& listed = listing.Entries()[i];
        const bool wanted = entry.kind == sys::EntryKind::File ||
                            (entry.kind == sys::EntryKind::Folder && depth > 0);
        const char* name = listing.NameOf(listed).data();
        if (!listed.nameFits && wanted) {
            // No path reaches it: a name made of look-alikes could be another file's.
            search.messages.push_back(
                MakeMessageRow(texts::NameOutsideCodePage(prefix + name), prefix + name));
        } else if (entry.kind == sys::EntryKind::Folder) {
            if (depth > 0) {
                count +=
                    SearchSubfolder(walk, entry.child, prefix + name, depth - 1, found, search);
            }
        } else if (entry.kind == sys::EntryKind::File && !sys::IsCopyTemporaryName(name)) {
            found.Add(prefix, listing, name, entry);
            ++count;
        } else if (entry.link) {
            // Left out, and counted so: a run followed by rm -r must not take it for copied.
            search.messages.push_back(
                MakeMessageRow(texts::LinkNotFollowed(prefix + name), prefix + name));
        } else if (listed.nameFits && !sys::IsCopyTemporaryName(name)) {
            search.messages.push_back(MakeMessageRow(texts::NotAFile(prefix + name),
                                                     prefix + name));  // a pipe, a device...
        }
    }
    return count;
}

int SearchFolder(const std::string& folder, int depth, std::vector<std::string>& files,
                 FolderSearch& search) {
    FolderWalk walk;
    const int index = walk.Read({folder}, depth).front();
    if (!walk.At(index).readable) {
        return 0;
    }
    FoundPaths found(files);
    return SearchWalkedFolder(walk, index, folder, depth, found, search);
}

int CollectFiles(const std::string& folder, int depth, std::vector<std::string>& files) {
    FolderSearch search;
    return SearchFolder(folder, depth, files, search);
}
