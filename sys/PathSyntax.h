#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sys {

enum class PathSyntax {
    Posix,    // only '/' separates; no drives
    Windows,  // '\' and '/' separate; "C:" names a drive
};

// Process-wide; the platform's syntax until a caller sets another.
PathSyntax ActivePathSyntax();
void SetActivePathSyntax(PathSyntax syntax);

// The separator used to join paths: '\' under Windows syntax, '/' under POSIX syntax.
char PathSeparator();
bool IsSeparator(char c);

// The longest path the platform takes: 260 under Windows syntax, 4096 under POSIX syntax.
std::size_t LongestPath();

// Length of the drive prefix ("C:") at the start of path, 0 when there is none.
std::size_t DriveLength(std::string_view path);

// Whether the last whole character of path is a separator (the second byte of a double-byte
// character never counts, whatever its value).
bool EndsWithSeparator(std::string_view path);

// A path that stands for the root of the file system and must keep its separator ("/").
bool IsRootPath(std::string_view path);

// path less one trailing separator, unless path is the root that must keep it.
std::string WithoutTrailingSeparator(std::string path);
// The same as a view into path, for callers that need no string of their own.
std::string_view TrimTrailingSeparator(std::string_view path);

// Order and equality of paths as the path syntax has them: under Windows syntax without regard to
// ASCII letter case, since its file systems ignore case; under POSIX syntax byte for byte, since
// photos and Photos are two folders there. Bytes compare as unsigned values.
int ComparePaths(std::string_view a, std::string_view b);
bool SamePath(std::string_view a, std::string_view b);

struct PathLess {
    bool operator()(std::string_view a, std::string_view b) const { return ComparePaths(a, b) < 0; }
};

// Hash and equality that go with SamePath, for unordered sets and maps of paths.
struct PathHash {
    std::size_t operator()(std::string_view path) const;
};
struct PathEqual {
    bool operator()(std::string_view a, std::string_view b) const { return SamePath(a, b); }
};

// folder + separator + name; no second separator when folder already ends with one.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace sys
