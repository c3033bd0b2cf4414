/*
 * Flushes the file systems that watched folders lie on and reports an error code for each, 0 for
 * success. Watch turns a folder into a number, keeping one descriptor per device; Flush returns a
 * list in which that number is the index. Watch has to come before the writes, since a descriptor
 * opened later may miss their errors.
 */
#include "sys/CopyFlush.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace sys {

// One open folder of each destination file system: a flush through a descriptor reports the
// write errors of that file system since the descriptor was opened.
struct CopyFlush::FileSystems {
    struct Watched {
        int fd = -1;
        int error = 0;  // why the folder could not be opened
    };
    std::map<std::string, int> numberOfFolder;
    std::map<dev_t, int> numberOfDevice;
    std::vector<Watched> watched;
};

CopyFlush::CopyFlush() : fileSystems(std::make_unique<FileSystems>()) {}

CopyFlush::~CopyFlush() {
    for (const FileSystems::Watched& watched : fileSystems->watched) {
        if (watched.fd >= 0) {
            ::close(watched.fd);
        }
    }
}

int CopyFlush::Watch(const std::string& folder) {
    const auto known = fileSystems->numberOfFolder.find(folder);
    if (known != fileSystems->numberOfFolder.end()) {
        return known->second;
    }
    const std::string where = folder.empty() ? std::string(".") : folder;
    FileSystems::Watched next;
    next.fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (next.fd < 0 || ::fstat(next.fd, &status) != 0) {
        // A folder that fails here still gets a number of its own, so Flush can report the error
        // at that index.
        next.error = errno;
    }
    int number = static_cast<int>(fileSystems->watched.size());
    if (next.error == 0) {
        const auto [device, added] = fileSystems->numberOfDevice.emplace(status.st_dev, number);
        if (!added) {
            ::close(next.fd);
            number = device->second;
        }
    }
    // True only for a new device or a failed folder. With one device watched, a second folder on
    // it starts as 1, is given 0 from the map and adds no entry.
    if (number == static_cast<int>(fileSystems->watched.size())) {
        fileSystems->watched.push_back(next);
    }
    // Failures are remembered too, so the same folder is not tried again.
    fileSystems->numberOfFolder.emplace(folder, number);
    return number;
}

std::vector<int> CopyFlush::Flush() {
    std::vector<int> errors;
    for (FileSystems::Watched& watched : fileSystems->watched) {
        int error = watched.error;
        if (error == 0 && ::syncfs(watched.fd) != 0) {
            error = errno;
        }
        errors.push_back(error);
    }
    return errors;
}

}  // namespace sys
