#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/FileSystem.h"

namespace sys {

// One folder read at once: the names and kinds of its entries ("." and ".." left out, in the file
// system's order), then each entry's status read relative to the folder, with no full path looked
// up again. Statuses of different entries may be read on several threads at once.
class FolderListing {
public:
    struct Entry {
        std::uint32_t nameOffset = 0;  // of the entry's name in the listing's names
        EntryKind kind = EntryKind::Other;
        // False when the listing could not tell the kind (a link, or a file system that gives
        // none): then only the entry's status tells.
        bool kindKnown = true;
        bool nameFits = true;  // as FolderEntry::nameFits
        // A symbolic link (on Windows, any reparse point: a link or a junction), as the listing
        // tells; where it tells no kind at all, IsLink asks.
        bool link = false;
    };

    explicit FolderListing(const std::string& folder);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // Whether the folder could be opened and its entries read.
    bool Readable() const { return readable; }
    // The folder's own identity; nothing when it cannot be read or the listing is closed.
    std::optional<FileIdentity> Identity() const;

    const std::vector<Entry>& Entries() const { return entries; }
    std::string_view NameOf(const Entry& entry) const;

    // The status and identity of what the entry names, links followed; nothing when it does not
    // exist or cannot be read. The listing must still be open.
    std::optional<IdentifiedStatus> StatusOf(const Entry& entry) const;

    // Whether the entry is a link itself, its name not followed: what the listing told, else the
    // entry's own status. The listing must still be open.
    bool IsLink(const Entry& entry) const;

    // Lets go of the folder; the names and kinds stay.
    void Close();

private:
    struct Handle;
    std::unique_ptr<Handle> handle;
    std::vector<Entry> entries;
    std::string names;  // each name followed by a NUL
    bool readable = false;
};

}  // namespace sys
