#include "plan/ExistingNames.h"

#include <algorithm>

#include "sys/FileSystem.h"

namespace {

// FNV-1a over the name with A to Z folded to a to z.
std::uint64_t FoldedHash(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        hash ^= byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool IsAscii(const std::string& name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

const ExistingNames::Listing& ExistingNames::ListingOf(const std::string& folder) {
    const auto known = folders.find(folder);
    if (known != folders.end()) {
        return known->second;
    }
    Listing& listing = folders[folder];
    sys::FolderReader reader(folder.empty() ? std::string(".") : folder);
    listing.readable = reader.IsOpen();
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        listing.nameHashes.push_back(FoldedHash(entry.name));
    }
    std::sort(listing.nameHashes.begin(), listing.nameHashes.end());
    return listing;
}

bool ExistingNames::MayExist(const std::string& folder, const std::string& fileName) {
    if (fileName.empty() || !IsAscii(fileName)) {
        return true;
    }
    const Listing& listing = ListingOf(folder);
    return !listing.readable || std::binary_search(listing.nameHashes.begin(),
                                                   listing.nameHashes.end(), FoldedHash(fileName));
}
