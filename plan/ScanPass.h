#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plan/FileTime.h"
#include "plan/FolderSearch.h"
#include "plan/FolderWalk.h"
#include "plan/ListRow.h"
#include "plan/PathName.h"
#include "sys/FolderListing.h"

// A file to plan, in the few bytes that a pass of a million files can keep: its path is the
// folder's and its name, its status the walk's.
struct ScanItem {
    const WalkedEntry* status = nullptr;
    const char* name = nullptr;  // in its folder's listing, or the path of a source
    std::uint32_t folder = 0;    // in PassState::folders
    FileTime time{0};            // the time the name comes from
};

// What one planning pass gathers from its sources before it plans: the files, the messages of
// what could not be used, the folders the files lie in and the destination they are planned for.
struct PassState {
    std::vector<ScanItem> items;
    std::vector<ListRow> messages;                    // message rows
    std::vector<std::string> folders{std::string()};  // ending in a separator; the first empty
    std::vector<int> folderWidths{0};                 // in columns of a fixed-pitch font
    std::vector<const sys::FolderListing*> listings{nullptr};  // of folders
    std::deque<WalkedEntry> sourceStatuses;                    // of the sources that are files
    FolderSearch search;
    PathName destination;
    // Google Takeout's JSON files that named their photos (PassTimes.h), to follow them: the
    // JSON's status and its photo's, which identify the two items whatever their order.
    std::vector<std::pair<const WalkedEntry*, const WalkedEntry*>> takeoutSidecars;
    bool first = true;
    int longestPath = 0;  // in columns of a fixed-pitch font

    // Made at its full length at once: the folder copied and then lengthened would be made twice.
    std::string PathOf(const ScanItem& item) const {
        const std::string& folder = folders[item.folder];
        const std::size_t nameLength = std::strlen(item.name);
        std::string path;
        path.reserve(folder.size() + nameLength);
        path.append(folder).append(item.name, nameLength);
        return path;
    }
};

// Adds a file the pass found with its status; a file whose status could not be read, or that is
// no longer a regular file, gets a message row instead. folder: in pass.folders.
void AddFile(PassState& pass, const WalkedEntry& status, const char* name, std::uint32_t folder);

// Leaves out each file named as a source that the pass reached already, in a source folder or as
// an earlier source (its identity tells): no file is planned twice, however it was reached. The
// files found in folders stay as they are (two names of one file there are two names to give).
void DropFilesReachedTwice(PassState& pass);

// Adds the files a search finds that the user has not removed from the list.
class FoundForPlan : public FoundFiles {
public:
    FoundForPlan(PassState& pass, const std::set<std::string>& excluded)
        : pass(pass), excluded(excluded) {}

    void Add(const std::string& folder, const sys::FolderListing& listing, const char* name,
             const WalkedEntry& entry) override;

private:
    PassState& pass;
    const std::set<std::string>& excluded;
};
