#include "plan/ContentIndex.h"

#include <cstdio>
#include <memory>

#include "sys/FileContents.h"
#include "sys/FileSystem.h"
#include "sys/FolderListing.h"
#include "sys/PathSyntax.h"

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// FNV-1a of the file's first 64 KiB: enough to tell photos of one size apart, whose equality
// is then read in full; nothing when it cannot be read.
std::optional<std::uint64_t> HashOfBytes(const std::string& path) {
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    unsigned char buffer[1 << 16];
    const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < read; ++i) {
        hash = (hash ^ buffer[i]) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

ContentIndex::BySize& ContentIndex::FolderOf(std::string_view path) {
    const auto known = folders.find(std::string(path));
    if (known != folders.end()) {
        return known->second;
    }
    BySize& bySize = folders[std::string(path)];
    // Each status read relative to the open folder: no path is walked again.
    const sys::FolderListing listing(path.empty() ? std::string(".") : std::string(path));
    for (const sys::FolderListing::Entry& entry : listing.Entries()) {
        if (!entry.nameFits || (entry.kindKnown && entry.kind != sys::EntryKind::File)) {
            continue;  // no path reaches it, or no file to copy onto
        }
        const auto status = listing.StatusOf(entry);
        if (status && status->status.isFile) {
            const std::string_view name = listing.NameOf(entry);
            bySize[status->status.size].known.push_back(
                {sys::JoinPath(path, name), std::string(name), true});
        }
    }
    return bySize;
}

const ContentIndex::Known* ContentIndex::Find(SameSize& group, const std::string& source) {
    const auto same = [&source](const Known& known) {
        return known.path != source && sys::SameContents(source, known.path);
    };
    if (group.known.size() == 1) {
        return same(group.known.front()) ? &group.known.front() : nullptr;
    }
    // Many of one size are told apart by their hashes, so each is read once, not once a source.
    for (; group.hashed < group.known.size(); ++group.hashed) {
        if (const auto hash = HashOfBytes(group.known[group.hashed].path)) {
            group.byHash.emplace(*hash, group.hashed);
        }
    }
    const auto hash = HashOfBytes(source);
    if (!hash) {
        return nullptr;
    }
    const auto [first, last] = group.byHash.equal_range(*hash);
    const Known* found = nullptr;
    for (auto candidate = first; candidate != last; ++candidate) {
        const Known& known = group.known[candidate->second];
        // The first of them, as a walk through them in order would find.
        if ((found == nullptr || &known < found) && same(known)) {
            found = &known;
        }
    }
    return found;
}

std::optional<ContentIndex::Copy> ContentIndex::CopyOf(std::string_view folder,
                                                       const std::string& source,
                                                       std::uint64_t size) {
    BySize& bySize = FolderOf(folder);
    const auto sameSize = bySize.find(size);
    if (sameSize == bySize.end()) {
        return std::nullopt;
    }
    const Known* known = Find(sameSize->second, source);
    if (known == nullptr) {
        return std::nullopt;
    }
    return Copy{known->fileName,
                known->onDisk ? known->path : sys::JoinPath(folder, known->fileName),
                known->onDisk};
}

void ContentIndex::AddPlanned(std::string_view folder, const std::string& source,
                              std::uint64_t size, std::string fileName) {
    FolderOf(folder)[size].known.push_back({source, std::move(fileName), false});
}
