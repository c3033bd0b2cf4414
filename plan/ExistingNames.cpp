/*
 * Keeps one record for each folder asked about, with sorted hashes of the names in it, and one set
 * of keys for the names planned in the pass. A folder is read on the first look-up of a name,
 * unless a listing was handed in or the folder was found absent before that. Look-ups compare
 * hashes, so a match may be a clash and means no more than that the name may exist.
 */
#include "plan/ExistingNames.h"

#include <algorithm>

#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"

namespace {

// FNV-1a over the name with A to Z folded to a to z.
std::uint64_t FoldedHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Folding makes IMG.JPG and img.jpg hash alike. Bytes from 0x80 up pass unfolded, which is
        // why MayExist does not trust a miss for names that hold them.
        hash ^= byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool IsAscii(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

ExistingNames::Folder& ExistingNames::FolderOf(std::string_view folder) {
    if (last && folder == table.TextOf(*last)) {
        return records[*last];
    }
    const StringTable::Found found = table.NumberOf(folder);
    if (found.added) {
        // records grows together with table, so a folder's number is also its index here. Growth
        // may move the records: a reference from an earlier call must not be used after a new
        // folder is added.
        records.emplace_back().pathHash = sys::PathHash{}(folder);
    }
    last = found.number;
    return records[found.number];
}

const ExistingNames::Folder& ExistingNames::ListedFolder(std::string_view path) {
    Folder& folder = FolderOf(path);
    if (folder.listed) {
        return folder;
    }
    // Set before the reading, so that a folder that cannot be opened is not tried again; readable
    // then stays false and every name in it may exist.
    folder.listed = true;
    sys::FolderReader reader(path.empty() ? std::string(".") : std::string(path));
    folder.readable = reader.IsOpen();
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        folder.nameHashes.push_back(FoldedHash(entry.name));
    }
    // MayExist searches by halves and needs the hashes in order.
    std::sort(folder.nameHashes.begin(), folder.nameHashes.end());
    return folder;
}

void ExistingNames::AddListing(const std::string& path, const sys::FolderListing& read) {
    Folder& folder = FolderOf(path);
    if (folder.listed) {
        return;
    }
    folder.listed = true;
    folder.readable = read.Readable();
    folder.nameHashes.reserve(read.Entries().size());
    for (const sys::FolderListing::Entry& entry : read.Entries()) {
        folder.nameHashes.push_back(FoldedHash(read.NameOf(entry)));
    }
    std::sort(folder.nameHashes.begin(), folder.nameHashes.end());
}

bool ExistingNames::AbsentBelow(std::string_view base, std::string_view firstStep,
                                std::string_view folder) {
    if (MayExist(base, firstStep)) {
        return false;
    }
    // With "2024" missing from base, a folder such as 2024/05 below it is marked as listed,
    // readable and without names. A folder listed earlier keeps what it has.
    Folder& absent = FolderOf(folder);
    if (!absent.listed) {
        absent.listed = true;
        absent.readable = true;
    }
    return true;
}

bool ExistingNames::MayExist(std::string_view folder, std::string_view fileName) {
    return MayExist(ListedFolder(folder), fileName, FoldedHash(fileName));
}

bool ExistingNames::MayExist(const Folder& folder, std::string_view fileName,
                             std::uint64_t nameHash) const {
    if (fileName.empty() || !IsAscii(fileName)) {
        return true;
    }
    return !folder.readable ||
           std::binary_search(folder.nameHashes.begin(), folder.nameHashes.end(), nameHash);
}

namespace {

// The folder under the path syntax's case rule, the name without regard to ASCII case.
std::uint64_t PlannedKey(std::uint64_t folderHash, std::uint64_t nameHash) {
    // The multiplier is odd, so the product differs for different folder hashes, and one file name
    // in two such folders gets two keys.
    return nameHash ^ (folderHash * 0x9E3779B97F4A7C15ull);
}

}  // namespace

void ExistingNames::AddPlanned(std::string_view folder, std::string_view fileName) {
    // FolderOf suffices, as the key needs the path's hash and not the names on disk.
    planned.Insert(PlannedKey(FolderOf(folder).pathHash, FoldedHash(fileName)));
}

ExistingNames::NameState ExistingNames::StateOf(std::string_view path, std::string_view fileName) {
    const std::uint64_t nameHash = FoldedHash(fileName);
    const Folder& folder = ListedFolder(path);
    // Planned names come first: they may not be on disk yet, and the listing alone would call them
    // absent.
    if (!planned.Empty() && planned.Contains(PlannedKey(folder.pathHash, nameHash))) {
        return NameState::Planned;
    }
    return MayExist(folder, fileName, nameHash) ? NameState::MayExist : NameState::Absent;
}
