#include "sys/FileSystem.h"

#include <windows.h>

#include <ctime>

#include "sys/PathSyntax.h"
#include "sys/windows/FileInformation.h"
#include "sys/windows/OwnedHandle.h"
#include "sys/windows/WideNames.h"

namespace sys {

namespace {

// What the system knows of what path names, links followed; nothing when it cannot be read.
std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(const std::string& path) {
    const OwnedHandle file(::CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                         nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !::GetFileInformationByHandle(file.Get(), &info)) {
        return std::nullopt;
    }
    return info;
}

// The status of what a link points to: the system follows it when the file is opened.
std::optional<FileStatus> TargetStatus(const std::string& path) {
    const auto info = InformationOf(path);
    if (!info) {
        return std::nullopt;
    }
    return StatusFrom(*info);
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
    if (!::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return TargetStatus(path);
    }
    return StatusFrom(data.dwFileAttributes, TicksOf(data.ftLastWriteTime),
                      SizeOf(data.nFileSizeHigh, data.nFileSizeLow));
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    const auto info = InformationOf(path);
    return info ? IdentityFrom(*info) : std::nullopt;
}

std::optional<std::int64_t> BirthOf(const std::string& path) {
    const auto info = InformationOf(path);
    if (!info) {
        return std::nullopt;
    }
    const FILETIME made = info->ftCreationTime;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(made.dwHighDateTime) << 32) |
                                     made.dwLowDateTime);
}

std::optional<IdentifiedStatus> StatusAndIdentityOf(const std::string& path) {
    const auto info = InformationOf(path);
    if (!info) {
        // What cannot be opened may still have a status, as StatusOf reads it.
        const auto status = StatusOf(path);
        return status ? std::optional(IdentifiedStatus{*status, std::nullopt}) : std::nullopt;
    }
    return IdentifiedStatus{StatusFrom(*info), IdentityFrom(*info)};
}

// The listing is read in UTF-16: the code-page functions would give a name the code page cannot
// hold as a best-fit look-alike, which may be the name of another file.
struct FolderReader::Handle {
    HANDLE search = INVALID_HANDLE_VALUE;
    bool hasPending = false;  // the first entry, found by FindFirstFileW, not handed out yet
    WIN32_FIND_DATAW found{};
};

FolderReader::FolderReader(const std::string& folder) : handle(std::make_unique<Handle>()) {
    const std::wstring pattern = SystemPath(JoinPath(folder, "*"));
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
