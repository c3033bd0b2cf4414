#pragma once

#include <cstdint>
#include <string>

// What the test support needs of the operating system, on paths in the bytes the system takes
// (UTF-8 on POSIX, the ANSI code page on Windows).
namespace testing_support::native {

// '/' on POSIX, '\' on Windows.
char Separator();

// Makes a new, empty folder in the system's temporary folder and returns its path.
std::string MakeTemporaryFolder();
// Removes path and everything in it; quietly does nothing when it is not there.
void RemoveTree(const std::string& path);

// Makes path and the folders above it that are missing.
void MakeFolders(const std::string& path);
// The folder that holds path ("" for a bare name).
std::string ParentOf(const std::string& path);

bool PathExists(const std::string& path);
// Makes path size bytes long, without writing them where the file system allows.
void ResizeFile(const std::string& path, std::uint64_t size);
void SetModifiedTime(const std::string& path, std::int64_t modified);
// -1 when path has no status.
std::int64_t ModifiedTimeOf(const std::string& path);

// The number of a process that was started, has ended and has been waited for.
unsigned long EndedProcessId();

// Sets (or, with nullptr, removes) an environment variable and lets the local-time conversion
// see the new time zone.
void SetTimeZoneVariable(const char* value);

}  // namespace testing_support::native
