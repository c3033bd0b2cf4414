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

// folder + separator + name; no second separator when folder already ends with one.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace sys
