#include "sys/FileSystem.h"

#include <windows.h>

#include <ctime>

#include "sys/PathSyntax.h"
#include "sys/windows/WideNames.h"

namespace sys {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;

std::int64_t UnixSeconds(const FILETIME& time) {
    const std::int64_t ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                  time.dwLowDateTime) -
        kTicksFrom1601To1970;
    // Whole seconds towards the past, as a status record counts them.
    return ticks >= 0 ? ticks / kTicksPerSecond
                      : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

std::uint64_t SizeOf(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

bool IsPlainFile(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// What the system knows of what path names, links followed; nothing when it cannot be read.
std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(const std::string& path) {
    const HANDLE file = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    return read ? std::optional(info) : std::nullopt;
}

// The status of what a link points to: the system follows it when the file is opened.
std::optional<FileStatus> TargetStatus(const std::string& path) {
    const auto info = InformationOf(path);
    if (!info) {
        return std::nullopt;
    }
    return FileStatus{(info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                      UnixSeconds(info->ftLastWriteTime),
                      SizeOf(info->nFileSizeHigh, info->nFileSizeLow),
                      IsPlainFile(info->dwFileAttributes)};
}

}  // namespace

// The run time's _stat64 judges a trailing separator by the last byte alone, so it takes the
// second byte of a character such as 0x95 0x5C for one and reports the folder missing. The
// system call it wraps reads the same attributes, times and size without that mistake.
// Nothing kept from path to path here.
struct PathProbe::Folder {};

PathProbe::PathProbe() : folder(std::make_unique<Folder>()) {}

PathProbe::~PathProbe() = default;

bool PathProbe::Exists(const std::string& path) {
    return StatusOf(path).has_value();
}

std::optional<FileStatus> StatusOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return TargetStatus(path);
    }
    return FileStatus{
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, UnixSeconds(data.ftLastWriteTime),
        SizeOf(data.nFileSizeHigh, data.nFileSizeLow), IsPlainFile(data.dwFileAttributes)};
}

namespace {

std::optional<FileIdentity> IdentityIn(const BY_HANDLE_FILE_INFORMATION& info) {
    // A file system that numbers no files gives 0: then no two folders could be told apart.
    if (info.nFileIndexHigh == 0 && info.nFileIndexLow == 0) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber, SizeOf(info.nFileIndexHigh, info.nFileIndexLow)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    const auto info = InformationOf(path);
    return info ? IdentityIn(*info) : std::nullopt;
}

std::optional<IdentifiedStatus> StatusAndIdentityOf(const std::string& path) {
    const auto info = InformationOf(path);
    if (!info) {
        // What cannot be opened may still have a status, as StatusOf reads it.
        const auto status = StatusOf(path);
        return status ? std::optional(IdentifiedStatus{*status, std::nullopt}) : std::nullopt;
    }
    return IdentifiedStatus{
        {(info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
         UnixSeconds(info->ftLastWriteTime), SizeOf(info->nFileSizeHigh, info->nFileSizeLow),
         IsPlainFile(info->dwFileAttributes)},
        IdentityIn(*info)};
}

// The listing is read in UTF-16: the code-page functions would give a name the code page cannot
// hold as a best-fit look-alike, which may be the name of another file.
struct FolderReader::Handle {
    HANDLE search = INVALID_HANDLE_VALUE;
    bool hasPending = false;  // the first entry, found by FindFirstFileW, not handed out yet
    WIN32_FIND_DATAW found{};
};

FolderReader::FolderReader(const std::string& folder) : handle(std::make_unique<Handle>()) {
    const std::wstring pattern = ToWide(JoinPath(folder, "*"));
    handle->search = ::FindFirstFileW(pattern.c_str(), &handle->found);
    handle->hasPending = handle->search != INVALID_HANDLE_VALUE;
}

FolderReader::~FolderReader() {
    if (handle->search != INVALID_HANDLE_VALUE) {
        ::FindClose(handle->search);
    }
}

bool FolderReader::IsOpen() const {
    return handle->search != INVALID_HANDLE_VALUE;
}

namespace {

// Links and junctions are what they lead to; the search enters each real folder once, so a
// loop ends.
EntryKind KindOf(DWORD attributes) {
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return EntryKind::Other;
    }
    return folder ? EntryKind::Folder : EntryKind::File;
}

}  // namespace

bool FolderReader::Next(FolderEntry& entry) {
    if (handle->search == INVALID_HANDLE_VALUE) {
        return false;
    }
    for (;;) {
        if (!handle->hasPending && !::FindNextFileW(handle->search, &handle->found)) {
            return false;
        }
        handle->hasPending = false;
        const std::wstring_view name = handle->found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        CodePageName converted = ToCodePage(name);
        entry.name = std::move(converted.bytes);
        entry.nameFits = converted.exact;
        entry.kind = KindOf(handle->found.dwFileAttributes);
        return true;
    }
}

// The system's own call: the standard library would read the bytes as UTF-8 here.
std::string AbsolutePath(const std::string& path) {
    char full[MAX_PATH + 1] = {};
    const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length == 0 || length > MAX_PATH ? path
                                            : WithoutTrailingSeparator(std::string(full, length));
}

std::optional<CalendarTime> LocalCalendarTime(std::int64_t time) {
    if (time < 0) {
        return std::nullopt;
    }
    const __time64_t value = time;
    // _localtime64 fills a buffer of the calling thread; it is copied at once.
    const std::tm* local = ::_localtime64(&value);
    if (local == nullptr) {
        return std::nullopt;
    }
    const int year = local->tm_year + 1900;
    if (year < 1970 || year > 9999) {
        return std::nullopt;
    }
    return CalendarTime{year,           local->tm_mon + 1, local->tm_mday,
                        local->tm_hour, local->tm_min,     local->tm_sec};
}

}  // namespace sys
