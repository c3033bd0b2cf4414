#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "sys/FileSystem.h"
#include "sys/windows/FileInformation.h"

// What a folder's listing tells of one of its entries, without opening it.
namespace sys {

struct ListedFile {
    DWORD attributes = 0;
    std::int64_t lastWriteTicks = 0;
    std::uint64_t size = 0;
    std::uint64_t fileId = 0;  // the listing's number for the file
};

// The entry's status and identity as the listing gives them; nothing where only opening the
// entry tells: a link or a junction (what it leads to), or an entry the listing does not number.
inline std::optional<IdentifiedStatus> ListedStatus(const ListedFile& listed, DWORD volumeSerial) {
    if ((listed.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return std::nullopt;
    }
    const auto identity = IdentityFrom(volumeSerial, listed.fileId);
    if (!identity) {
        return std::nullopt;
    }
    return IdentifiedStatus{StatusFrom(listed.attributes, listed.lastWriteTicks, listed.size),
                            identity};
}

// Whether the listing gives the file the status and identity that opening it gave (opened, as
// StatusAndIdentityOf reads it). A file system may number a folder's entries otherwise than its
// open files (a network share, ReFS's longer numbers): the undo proves a file by the number an
// opened file has, so the listing's numbers are used only in a folder where one file matched.
inline bool ListingMatches(const ListedFile& listed, DWORD volumeSerial,
                           const std::optional<IdentifiedStatus>& opened) {
    const auto fromListing = ListedStatus(listed, volumeSerial);
    if (!fromListing || !opened) {
        return false;
    }
    const FileStatus& a = fromListing->status;
    const FileStatus& b = opened->status;
    return fromListing->identity == opened->identity && a.isFolder == b.isFolder &&
           a.modified == b.modified && a.size == b.size && a.isFile == b.isFile;
}

// The first plain file of a folder that a path reaches is opened to prove the listing's numbers;
// a link's status is its target's, which the listing does not tell.
inline bool CanProveNumbers(const ListedFile& listed) {
    return IsPlainFile(listed.attributes) &&
           (listed.attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// The status and identity of the entry at path, which the listing told of as listed: the
// listing's where the folder proved its numbers, else as opening the entry tells.
inline std::optional<IdentifiedStatus> EntryStatus(const ListedFile& listed, DWORD volumeSerial,
                                                   bool numbersProved, const std::string& path) {
    if (numbersProved) {
        if (auto status = ListedStatus(listed, volumeSerial)) {
            return status;
        }
    }
    return StatusAndIdentityOf(path);
}

}  // namespace sys
