#include "plan/ContentIndex.h"

#include <cstdio>
#include <memory>

#include "sys/FileContents.h"
#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// FNV-1a of the file's bytes; nothing when it cannot be read to its end.
std::optional<std::uint64_t> HashOfBytes(const std::string& path) {
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    std::uint64_t hash = 14695981039346656037ull;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get());
        for (std::size_t i = 0; i < read; ++i) {
            hash = (hash ^ buffer[i]) * 1099511628211ull;
        }
        if (read < buffer.size()) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        return std::nullopt;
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
    sys::FolderReader reader(path.empty() ? std::string(".") : std::string(path));
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        if (!entry.nameFits) {
            continue;  // no path reaches it
        }
        std::string file = sys::JoinPath(path, entry.name);
        const auto status = sys::StatusOf(file);
        if (status && status->isFile) {
            bySize[status->size].known.push_back({std::move(file), entry.name, true});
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
