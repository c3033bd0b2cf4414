#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plan/ObjectId.h"
#include "sys/PathSyntax.h"
#include "sys/Text.h"

// A path as it was given, split on demand into directory (with drive), base name and extension.
class PathName : public CObjectID {
public:
    explicit PathName(std::string path = {});
    explicit PathName(const char* path);
    virtual ~PathName() = default;
    PathName(const PathName&) = default;
    PathName& operator=(const PathName&) = default;

    // Takes s less one trailing separator; the id stays.
    PathName& SetPathTrimmed(const std::string& s);
    void Split() const;

    const std::string& GetPath() const { return path; }
    const std::string& GetDirectory() const;
    const std::string& GetBaseName() const;
    const std::string& GetExtension() const;

private:
    std::string path;
    mutable bool split = false;
    mutable std::string directory;
    mutable std::string baseName;
    mutable std::string extension;
};

using PathList = std::vector<PathName>;

// The directory (with its drive and last separator), base name and extension (with its dot) of
// path, as PathName splits it: views into path.
struct PathParts {
    std::string_view directory;
    std::string_view baseName;
    std::string_view extension;
};
PathParts SplitPath(std::string_view path);
// SplitPath of a path whose first directoryLength bytes are known to be its directory (with its
// drive and last separator): only the rest is read, so a plan of many files need not read every
// folder's path again for each.
PathParts SplitPathAfter(std::string_view path, std::size_t directoryLength);

// Paths in the order of the path syntax (sys::ComparePaths): folders that are one folder under
// that syntax are one key.
struct PathNameLess {
    bool operator()(const PathName& a, const PathName& b) const {
        return sys::ComparePaths(a.GetPath(), b.GetPath()) < 0;
    }
};

// The first element whose path is the same path under the path syntax (sys::SamePath: letter
// case is ignored under Windows syntax only); otherwise a new element, appended.
PathName& FindOrAddPath(PathList& list, const std::string& path);
// As above; what is appended is a copy of path, with its id.
PathName& FindOrAddPath(PathList& list, const PathName& path);
// The first element with that id, or else the first element; null only for an empty list.
PathName* FindPathById(PathList& list, int id);
const PathName* FindPathById(const PathList& list, int id);
