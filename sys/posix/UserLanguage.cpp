/*
 * Collects the user's language wishes from the environment, strongest first, and builds a
 * catalogue's path relative to the running program.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "sys/Language.h"

namespace sys {

std::vector<std::string> UserLanguages() {
    std::vector<std::string> wanted;
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
        const std::string languages(list);
        for (std::size_t start = 0; start <= languages.size();) {
            // A missing ':' is clamped to the end. "de::fr" gives "de" and "fr": the empty piece
            // at 3 is skipped, and start then passes the size, 6.
            const std::size_t end = std::min(languages.find(':', start), languages.size());
            if (end > start) {
                wanted.push_back(languages.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            wanted.emplace_back(value);
            break;
        }
    }
    return wanted;
}

std::string CataloguePath(const std::string& language) {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink cuts a long path silently, so a full buffer counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) {
        return {};
    }
    std::string folder(path, static_cast<std::size_t>(length));
    // Keeps the slash: "/usr/bin/x" becomes "/usr/bin/".
    folder.erase(folder.rfind('/') + 1);
    return folder + "../share/locale/" + language + "/LC_MESSAGES/veltrane.mo";
}

}  // namespace sys
