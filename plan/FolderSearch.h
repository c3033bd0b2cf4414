#pragma once

#include <set>
#include <string>
#include <vector>

#include "plan/FolderWalk.h"
#include "plan/ListRow.h"
#include "sys/FileSystem.h"
#include "sys/FolderListing.h"

// What a search of folders has met beside its files: the folders it entered, so that a folder
// reached again (through a link, or from another source) is searched once, and a message for
// each subfolder it could not search.
struct FolderSearch {
    std::set<sys::FileIdentity> entered;
    std::vector<ListRow> messages;  // message rows
};

// Appends the full paths of the regular files in folder to files, entering subfolders (and links
// to them) while depth is above 0 and each real folder once; returns how many it appended.
// Copy temporaries are left out. A folder search has already entered gives 0 and no files.
int SearchFolder(const std::string& folder, int depth, std::vector<std::string>& files,
                 FolderSearch& search);

// SearchFolder of a search of its own, whose messages are dropped.
int CollectFiles(const std::string& folder, int depth, std::vector<std::string>& files);

// What a search makes of the files it finds: a file lies in a folder (written as the search reached
// it, ending in a separator) under a name of the folder's listing.
class FoundFiles {
public:
    virtual ~FoundFiles() = default;
    virtual void Add(const std::string& folder, const sys::FolderListing& listing, const char* name,
                     const WalkedEntry& entry) = 0;
};

// The folder's files, and its subfolders' while depth is above 0, in the order of its listing, as
// a search on one thread meets them: the first path to reach a real folder is the one its files
// are planned under, whatever thread read it. Returns how many files it gave found.
int SearchWalkedFolder(FolderWalk& walk, int index, const std::string& folder, int depth,
                       FoundFiles& found, FolderSearch& search);
