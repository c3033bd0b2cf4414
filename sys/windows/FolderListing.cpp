#include "sys/FolderListing.h"

#include <windows.h>

#include "sys/PathSyntax.h"
#include "sys/windows/WideNames.h"

namespace sys {

// The listing is read in UTF-16, as FolderReader reads it, in large batches and without the short
// names the program never uses. An entry's status and identity are read as StatusAndIdentityOf
// reads them, by opening the file: the identity that the undo checks must be the one it will
// read again.
struct FolderListing::Handle {
    std::string folder;
};

namespace {

FolderListing::Entry EntryOf(const WIN32_FIND_DATAW& found) {
    FolderListing::Entry entry;
    const DWORD attributes = found.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        entry.kind = EntryKind::Other;
    } else {
        entry.kind =
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::File;
    }
    // A link or a junction is what it leads to, which only its status tells.
    entry.kindKnown = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    return entry;
}

}  // namespace

FolderListing::FolderListing(const std::string& folder) : handle(std::make_unique<Handle>()) {
    handle->folder = folder;
    const std::wstring pattern = ToWide(JoinPath(folder, "*"));
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                           FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        CodePageName converted = ToCodePage(name);
        Entry entry = EntryOf(found);
        entry.nameFits = converted.exact;
        entry.nameOffset = static_cast<std::uint32_t>(names.size());
        names.append(converted.bytes);
        names.push_back('\0');
        entries.push_back(entry);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    entries.shrink_to_fit();  // a plan keeps the listings of all its folders
    names.shrink_to_fit();
    readable = true;
}

FolderListing::~FolderListing() = default;

std::optional<FileIdentity> FolderListing::Identity() const {
    return readable ? IdentityOf(handle->folder) : std::nullopt;
}

std::string_view FolderListing::NameOf(const Entry& entry) const {
    return names.c_str() + entry.nameOffset;
}

std::optional<IdentifiedStatus> FolderListing::StatusOf(const Entry& entry) const {
    return StatusAndIdentityOf(JoinPath(handle->folder, NameOf(entry)));
}

void FolderListing::Close() {}

}  // namespace sys
