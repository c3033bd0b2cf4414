#include "sys/TableFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace sys {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// folder + "/" + name, whatever path syntax the process has chosen for the paths it plans.
std::string Join(std::string folder, const char* name) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    if (folder.back() != '/') {
        folder.push_back('/');
    }
    return folder + name;
}

// The user's data folder; relative values are ignored, as the XDG base directory rules say.
std::string DataHome() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); IsAbsolute(dataHome)) {
        return dataHome;
    }
    if (const char* home = std::getenv("HOME"); IsAbsolute(home)) {
        return Join(home, ".local/share");
    }
    return {};
}

// Creates folder and its missing parents, readable by the user alone as the XDG rules ask.
bool MakeFolders(const std::string& folder) {
    for (std::size_t end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != '/') {
            continue;
        }
        const std::string part = folder.substr(0, end);
        if (!IsFolder(part) && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return IsFolder(folder);
}

}  // namespace

std::string TableFolder(bool create) {
    const std::string dataHome = DataHome();
    if (dataHome.empty()) {
        return {};
    }
    const std::string folder = Join(dataHome, "veltrane");
    if (!create) {
        return folder + "/";
    }
    return MakeFolders(folder) ? folder + "/" : std::string();
}

}  // namespace sys
