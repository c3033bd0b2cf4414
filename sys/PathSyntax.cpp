/*
 * Answers questions about paths by one process-wide syntax, looked up again at each call, so a
 * change shows at once. Order, equality and hashes change with it: a container built on PathLess
 * or PathHash must not be kept across a change. Finding a final separator also depends on the
 * active code page, through LastCharacterStart.
 */
#include "sys/PathSyntax.h"

#include <cstdint>

#include "sys/NativeDefaults.h"
#include "sys/Text.h"

namespace sys {

namespace {

PathSyntax& ActivePathSyntaxSlot() {
    // Set at the first call, so it is ready even for code that runs before main.
    static PathSyntax syntax = NativePathSyntax();
    return syntax;
}

}  // namespace

PathSyntax ActivePathSyntax() {
    return ActivePathSyntaxSlot();
}

void SetActivePathSyntax(PathSyntax syntax) {
    ActivePathSyntaxSlot() = syntax;
}

char PathSeparator() {
    return ActivePathSyntax() == PathSyntax::Windows ? '\\' : '/';
}

bool IsSeparator(char c) {
    return c == '/' || (c == '\\' && ActivePathSyntax() == PathSyntax::Windows);
}

std::size_t LongestPath() {
    return ActivePathSyntax() == PathSyntax::Windows ? 260 : 4096;
}

std::size_t DriveLength(std::string_view path) {
    if (ActivePathSyntax() != PathSyntax::Windows) {
        return 0;
    }
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

bool EndsWithSeparator(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    // In Shift-JIS the bytes 83 5C are one character whose second byte has the value of "\". Its
    // start is size() - 2, so it does not pass for a separator.
    const std::size_t last = LastCharacterStart(path);
    return last == path.size() - 1 && IsSeparator(path[last]);
}

bool IsRootPath(std::string_view path) {
    return ActivePathSyntax() == PathSyntax::Posix && path == "/";
}

std::string_view TrimTrailingSeparator(std::string_view path) {
    if (EndsWithSeparator(path) && !IsRootPath(path)) {
        path.remove_suffix(1);
    }
    return path;
}

std::string WithoutTrailingSeparator(std::string path) {
    // The trimmed view is a front part of path, so its length is enough to cut path itself.
    path.resize(TrimTrailingSeparator(path).size());
    return path;
}

int ComparePaths(std::string_view a, std::string_view b) {
    if (ActivePathSyntax() == PathSyntax::Windows) {
        return CompareIgnoringCase(a, b);
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool SamePath(std::string_view a, std::string_view b) {
    return ComparePaths(a, b) == 0;
}

std::size_t PathHash::operator()(std::string_view path) const {
    // Folds the same letters as CompareIgnoringCase: paths that compare equal must hash equal, or
    // a lookup would miss them.
    const bool foldCase = ActivePathSyntax() == PathSyntax::Windows;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : path) {
        auto byte = static_cast<unsigned char>(c);
        if (foldCase && byte >= 'A' && byte <= 'Z') {
            byte = static_cast<unsigned char>(byte + ('a' - 'A'));
        }
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined.append(folder);
    // An empty folder gets a separator too: "" and "a" make "/a" under POSIX syntax.
    if (!EndsWithSeparator(folder)) {
        joined.push_back(PathSeparator());
    }
    joined.append(name);
    return joined;
}

}  // namespace sys
