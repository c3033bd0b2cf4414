#include "sys/Folders.h"

#include "sys/Translation.h"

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

// A base folder of the XDG rules: the variable's value, else homeRelative under $HOME. Relative
// values are ignored, as the rules say; empty when neither gives an absolute path.
std::string BaseFolder(const char* variable, const char* homeRelative) {
    if (const char* value = std::getenv(variable); IsAbsolute(value)) {
        return value;
    }
    if (const char* home = std::getenv("HOME"); IsAbsolute(home)) {
        return Join(home, homeRelative);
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

// The program's own folder in base, with its separator; made (unless create is false) when
// missing, empty when base is empty or the folder cannot be made.
std::string AppFolder(const std::string& base, bool create) {
    if (base.empty()) {
        return {};
    }
    const std::string folder = Join(base, "veltrane");
    if (!create) {
        return folder + "/";
    }
    return MakeFolders(folder) ? folder + "/" : std::string();
}

}  // namespace

std::string DataFolder(bool create) {
    return AppFolder(BaseFolder("XDG_DATA_HOME", ".local/share"), create);
}

std::string ConfigFolder(bool create) {
    return AppFolder(BaseFolder("XDG_CONFIG_HOME", ".config"), create);
}

std::string DataFolderPlace() {
    return TR("$XDG_DATA_HOME/veltrane/ (by default ~/.local/share/veltrane/)");
}

}  // namespace sys
