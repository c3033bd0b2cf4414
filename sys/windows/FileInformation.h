#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "sys/FileSystem.h"

// What the system tells of a file, by a handle or in a folder's listing, in the program's terms:
// both ways must give one file the same status and identity.
namespace sys {

// A time as the system counts it: 100 ns ticks since 1601-01-01 UTC.
inline std::int64_t TicksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

// Whole seconds since 1970 towards the past, as a status record counts them.
inline std::int64_t UnixSeconds(std::int64_t ticksFrom1601) {
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
    const std::int64_t ticks = ticksFrom1601 - kTicksFrom1601To1970;
    return ticks >= 0 ? ticks / kTicksPerSecond
                      : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

inline std::uint64_t SizeOf(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

inline bool IsPlainFile(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

inline FileStatus StatusFrom(DWORD attributes, std::int64_t lastWriteTicks, std::uint64_t size) {
    return FileStatus{(attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, UnixSeconds(lastWriteTicks),
                      size, IsPlainFile(attributes)};
}

inline FileStatus StatusFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    return StatusFrom(info.dwFileAttributes, TicksOf(info.ftLastWriteTime),
                      SizeOf(info.nFileSizeHigh, info.nFileSizeLow));
}

// A file system that numbers no files gives 0 (FAT), and one whose numbers do not fit in 64 bits
// gives all ones (ReFS): then no two files could be told apart.
inline std::optional<FileIdentity> IdentityFrom(DWORD volumeSerial, std::uint64_t fileIndex) {
    if (fileIndex == 0 || fileIndex == ~std::uint64_t{0}) {
        return std::nullopt;
    }
    return FileIdentity{volumeSerial, fileIndex};
}

inline std::optional<FileIdentity> IdentityFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    return IdentityFrom(info.dwVolumeSerialNumber, SizeOf(info.nFileIndexHigh, info.nFileIndexLow));
}

// Links and junctions are what they lead to, which only their status tells.
inline EntryKind KindOf(DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return EntryKind::Other;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::File;
}

}  // namespace sys
