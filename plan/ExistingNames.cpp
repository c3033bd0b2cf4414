/*
 * Keeps the names of each folder as sorted 64-bit hashes and answers lookups by binary search. A
 * folder is read on first use, or its listing is handed in through AddListing, and is then kept
 * for the object's lifetime. Names planned meanwhile go into a separate set, keyed by folder and
 * name together, which StateOf asks before the listing.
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
        // Without the unsigned cast, a byte above 0x7F could become negative and change the upper
        // bits of the hash.
        const auto byte = static_cast<unsigned char>(c);
        // 'A' is 65 and becomes 97, so IMG.JPG and img.jpg hash alike.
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

const ExistingNames::Listing& ExistingNames::ListingOf(std::string_view folder) {
    // The pointer stays valid as folders grows, because unordered_map does not move its elements
    // on a rehash.
    if (lastListing != nullptr && folder == lastFolder) {
        return *lastListing;
    }
    lastFolder.assign(folder);
    const auto known = folders.find(lastFolder);
    if (known != folders.end()) {
        lastListing = &known->second;
        return known->second;
    }
    Listing& listing = folders[lastFolder];
    // An empty folder is read as the current one but stays stored under the empty key.
    sys::FolderReader reader(folder.empty() ? std::string(".") : lastFolder);
    // An unreadable folder is remembered as well, so it is not tried again.
    listing.readable = reader.IsOpen();
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        listing.nameHashes.push_back(FoldedHash(entry.name));
    }
    // MayExist searches with binary_search, which needs sorted hashes.
    std::sort(listing.nameHashes.begin(), listing.nameHashes.end());
    lastListing = &listing;
    return listing;
}

void ExistingNames::AddListing(const std::string& folder, const sys::FolderListing& read) {
    const auto [known, added] = folders.try_emplace(folder);
    if (!added) {
        return;
    }
    Listing& listing = known->second;
    listing.readable = read.Readable();
    listing.nameHashes.reserve(read.Entries().size());
    for (const sys::FolderListing::Entry& entry : read.Entries()) {
        listing.nameHashes.push_back(FoldedHash(read.NameOf(entry)));
    }
    std::sort(listing.nameHashes.begin(), listing.nameHashes.end());
}

bool ExistingNames::MayExist(std::string_view folder, std::string_view fileName) {
    return MayExist(folder, fileName, FoldedHash(fileName));
}

bool ExistingNames::MayExist(std::string_view folder, std::string_view fileName,
                             std::uint64_t nameHash) {
    // Only ASCII case is folded, so a file system that also folds other letters could match a name
    // whose hash differs.
    if (fileName.empty() || !IsAscii(fileName)) {
        return true;
    }
    const Listing& listing = ListingOf(folder);
    return !listing.readable ||
           std::binary_search(listing.nameHashes.begin(), listing.nameHashes.end(), nameHash);
}

// The folder under the path syntax's case rule, the name without regard to ASCII case. The
// files of a folder come together, so the folder's hash is kept from one name to the next.
std::uint64_t ExistingNames::PlannedKey(std::string_view folder, std::uint64_t nameHash) {
    // The empty test covers the first call: an empty folder would equal the initial hashedFolder
    // although no hash has been computed yet.
    if (folder != hashedFolder || hashedFolder.empty()) {
        hashedFolder.assign(folder);
        hashedFolderHash = sys::PathHash{}(folder);
    }
    return nameHash ^ (hashedFolderHash * 0x9E3779B97F4A7C15ull);
}

void ExistingNames::AddPlanned(std::string_view folder, std::string_view fileName) {
    planned.Insert(PlannedKey(folder, FoldedHash(fileName)));
}

ExistingNames::NameState ExistingNames::StateOf(std::string_view folder,
                                                std::string_view fileName) {
    const std::uint64_t nameHash = FoldedHash(fileName);
    // Asked first, so a planned name needs no folder listing.
    if (!planned.Empty() && planned.Contains(PlannedKey(folder, nameHash))) {
        return NameState::Planned;
    }
    return MayExist(folder, fileName, nameHash) ? NameState::MayExist : NameState::Absent;
}
