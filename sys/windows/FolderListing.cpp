#include "sys/FolderListing.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "sys/PathSyntax.h"
#include "sys/windows/FileInformation.h"
#include "sys/windows/ListedFile.h"
#include "sys/windows/OwnedHandle.h"
#include "sys/windows/WideNames.h"

namespace sys {

// The folder is opened once and read in UTF-16, as FolderReader reads it, in large batches that
// give each entry's attributes, time, size and number with its name: an entry's status then
// costs no opening of the file. Its identity is the listing's only where the folder proved that
// the listing numbers files as an opened file tells (see ListingMatches); elsewhere, and for
// links, the entry is opened as StatusAndIdentityOf opens it.
struct FolderListing::Handle {
    std::string folder;
    OwnedHandle directory;
    std::optional<FileIdentity> identity;  // the folder's own
    DWORD volumeSerial = 0;
    bool numbersProved = false;
    std::vector<ListedFile> listed;  // one for each entry, in the same order
};

namespace {

// The most a network share answers in one request.
constexpr DWORD kBatchBytes = 64 * 1024;

FolderListing::Entry EntryOf(DWORD attributes) {
    FolderListing::Entry entry;
    entry.kind = KindOf(attributes);
    // A link or a junction is what it leads to, which only its status tells.
    entry.kindKnown = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    entry.link = !entry.kindKnown;
    return entry;
}

OwnedHandle OpenFolder(const std::string& folder) {
    return OwnedHandle(::CreateFileW(SystemPath(folder).c_str(), FILE_LIST_DIRECTORY,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

struct Listing {
    std::vector<FolderListing::Entry>& entries;
    std::string& names;
    std::vector<ListedFile>& listed;
};

void Add(Listing& listing, const FILE_ID_BOTH_DIR_INFO& found) {
    const std::wstring_view name(found.FileName, found.FileNameLength / sizeof(WCHAR));
    if (name == L"." || name == L"..") {
        return;
    }
    CodePageName converted = ToCodePage(name);
    FolderListing::Entry entry = EntryOf(found.FileAttributes);
    entry.nameFits = converted.exact;
    entry.nameOffset = static_cast<std::uint32_t>(listing.names.size());
    listing.names.append(converted.bytes);
    listing.names.push_back('\0');
    listing.entries.push_back(entry);
    listing.listed.push_back(ListedFile{found.FileAttributes, found.LastWriteTime.QuadPart,
                                        static_cast<std::uint64_t>(found.EndOfFile.QuadPart),
                                        static_cast<std::uint64_t>(found.FileId.QuadPart)});
}

// False when the folder is not one or its reading failed before its end.
bool ReadEntries(HANDLE directory, Listing listing) {
    const auto buffer = std::make_unique<std::uint64_t[]>(kBatchBytes / sizeof(std::uint64_t));
    for (bool first = true;; first = false) {
        if (!::GetFileInformationByHandleEx(directory, FileIdBothDirectoryInfo, buffer.get(),
                                            kBatchBytes)) {
            const DWORD error = ::GetLastError();
            // A root that is empty has not even "." and "..".
            return error == ERROR_NO_MORE_FILES || (first && error == ERROR_FILE_NOT_FOUND);
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.get());
        for (DWORD offset = 0;;) {
            const auto* found = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + offset);
            Add(listing, *found);
            if (found->NextEntryOffset == 0) {
                break;
            }
            offset += found->NextEntryOffset;
        }
    }
}

// Whether the listing numbers the folder's files as their opened files tell, judged by its first
// plain file that a path reaches, opened as the undo will open it.
bool NumbersProved(const std::string& folder, const std::vector<FolderListing::Entry>& entries,
                   const std::string& names, const std::vector<ListedFile>& listed,
                   DWORD volumeSerial) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].nameFits || !CanProveNumbers(listed[i])) {
            continue;
        }
        const std::string path = JoinPath(folder, names.c_str() + entries[i].nameOffset);
        return ListingMatches(listed[i], volumeSerial, StatusAndIdentityOf(path));
    }
    return false;
}

// What the listing told of entry; entries are in the order of their names' offsets.
const ListedFile* ListedOf(const std::vector<FolderListing::Entry>& entries,
                           const std::vector<ListedFile>& listed,
                           const FolderListing::Entry& entry) {
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), entry.nameOffset,
        [](const FolderListing::Entry& e, std::uint32_t offset) { return e.nameOffset < offset; });
    if (found == entries.end() || found->nameOffset != entry.nameOffset) {
        return nullptr;
    }
    return &listed[static_cast<std::size_t>(found - entries.begin())];
}

}  // namespace

FolderListing::FolderListing(const std::string& folder) : handle(std::make_unique<Handle>()) {
    handle->folder = folder;
    handle->directory = OpenFolder(folder);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle->directory || !::GetFileInformationByHandle(handle->directory.Get(), &info) ||
        !ReadEntries(handle->directory.Get(), {entries, names, handle->listed})) {
        Close();
        entries.clear();
        names.clear();
        return;
    }
    handle->identity = IdentityFrom(info);
    handle->volumeSerial = info.dwVolumeSerialNumber;
    entries.shrink_to_fit();  // a plan keeps the listings of all its folders
    names.shrink_to_fit();
    handle->numbersProved =
        NumbersProved(folder, entries, names, handle->listed, handle->volumeSerial);
    readable = true;
}

FolderListing::~FolderListing() = default;

std::optional<FileIdentity> FolderListing::Identity() const {
    return handle->directory ? handle->identity : std::nullopt;
}

std::string_view FolderListing::NameOf(const Entry& entry) const {
    return names.c_str() + entry.nameOffset;
}

bool FolderListing::IsLink(const Entry& entry) const {
    return entry.link;
}

std::optional<IdentifiedStatus> FolderListing::StatusOf(const Entry& entry) const {
    if (!handle->directory) {
        return std::nullopt;
    }
    const std::string path = JoinPath(handle->folder, NameOf(entry));
    const ListedFile* listed = ListedOf(entries, handle->listed, entry);
    return listed != nullptr
               ? EntryStatus(*listed, handle->volumeSerial, handle->numbersProved, path)
               : StatusAndIdentityOf(path);
}

void FolderListing::Close() {
    handle->directory.Reset();
    handle->listed.clear();
    handle->listed.shrink_to_fit();
}

}  // namespace sys
