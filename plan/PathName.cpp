/*
 * Splits paths into directory, base name and extension, and finds paths in lists by their text or
 * id. A PathName splits its text at the first getter call and keeps the parts until SetPathTrimmed
 * changes the text. Separators and double-byte characters depend on the active path syntax and
 * code page, so the same bytes can split differently under others.
 */
#include "plan/PathName.h"

#include <algorithm>
#include <utility>

#include "sys/PathSyntax.h"
#include "sys/Text.h"

PathName::PathName(std::string path) : path(std::move(path)) {}

PathName::PathName(const char* path) : path(path) {}

PathName& PathName::SetPathTrimmed(const std::string& s) {
    path = sys::WithoutTrailingSeparator(s);
    // Makes the next getter split again; without it the parts would still be the old path's.
    split = false;
    return *this;
}

PathParts SplitPath(std::string_view path) {
    return SplitPathAfter(path, 0);
}

PathParts SplitPathAfter(std::string_view path, std::size_t directoryLength) {
    // The directory ends in a separator, so the rest begins with a whole character.
    std::size_t nameStart =
        std::max(sys::DriveLength(path), std::min(directoryLength, path.size()));
    std::size_t lastDot = std::string_view::npos;
    const bool doubleByte = sys::ActiveCodePage() != sys::CodePage::Utf8;
    const bool backslashSeparates = sys::ActivePathSyntax() == sys::PathSyntax::Windows;
    for (std::size_t i = nameStart; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        // The second byte of a double-byte character can have the value of a backslash, so both
        // bytes are passed over together.
        if (doubleByte && sys::IsLeadByte(byte)) {
            ++i;
            continue;
        }
        if (byte == '/' || (byte == '\\' && backslashSeparates)) {
            nameStart = i + 1;
        } else if (path[i] == '.') {
            lastDot = i;
        }
    }
    const std::string_view name = path.substr(std::min(nameStart, path.size()));
    // A dot before the name belongs to a folder: "a.b/c" has no extension, while "a.b/c.d.e" gives
    // "a.b/", "c.d" and ".e". A leading dot counts too: ".x" is all extension, with an empty base
    // name.
    if (lastDot != std::string_view::npos && lastDot >= nameStart) {
        return {path.substr(0, nameStart), name.substr(0, lastDot - nameStart),
                path.substr(lastDot)};
    }
    return {path.substr(0, std::min(nameStart, path.size())), name, {}};
}

// Fills the parts of a const object, so the first getter call writes to it.
void PathName::Split() const {
    const PathParts parts = SplitPath(path);
    directory.assign(parts.directory);
    baseName.assign(parts.baseName);
    extension.assign(parts.extension);
    split = true;
}

const std::string& PathName::GetDirectory() const {
    if (!split) {
        Split();
    }
    return directory;
}

const std::string& PathName::GetBaseName() const {
    if (!split) {
        Split();
    }
    return baseName;
}

const std::string& PathName::GetExtension() const {
    if (!split) {
        Split();
    }
    return extension;
}

namespace {

PathName* FindPath(PathList& list, const std::string& path) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const PathName& element) {
        return sys::SamePath(element.GetPath(), path);
    });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

PathName& FindOrAddPath(PathList& list, const std::string& path) {
    if (PathName* found = FindPath(list, path)) {
        return *found;
    }
    return list.emplace_back(path);
}

PathName& FindOrAddPath(PathList& list, const PathName& path) {
    if (PathName* found = FindPath(list, path.GetPath())) {
        return *found;
    }
    return list.emplace_back(path);
}

PathName* FindPathById(PathList& list, int id) {
    return const_cast<PathName*>(FindPathById(std::as_const(list), id));
}

const PathName* FindPathById(const PathList& list, int id) {
    if (list.empty()) {
        return nullptr;
    }
    const auto found = std::find_if(
        list.begin(), list.end(), [id](const PathName& element) { return element.GetID() == id; });
    // An unknown id gives the list's first path, so null comes back for an empty list only.
    return found == list.end() ? &list.front() : &*found;
}
