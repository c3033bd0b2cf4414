/*
 * Writes a throwaway tree of files below the temporary folder and deletes it with the object. The
 * constructor does all the writing, and the times come from a fixed seed, so repeated runs plan
 * the same times.
 */
#include "bench/BenchTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

BenchTree::BenchTree(int folders, int filesPerFolder, std::size_t bytesPerFile,
                     const std::vector<std::string>& extensions) {
    // Each file's bytes begin with its path, as no two photos hold the same bytes.
    std::string bytes(bytesPerFile, 'p');
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/veltrane-bench-XXXXXX";
    // mkdtemp writes the folder's final name over the X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    root = ::mkdtemp(buffer.data());

    std::mt19937 random(42);
    std::uniform_int_distribution<long> seconds(946684800, 1700000000);  // 2000 to 2023
    for (int f = 0; f < folders; ++f) {
        const std::string folder = root + "/folder" + std::to_string(f);
        ::mkdir(folder.c_str(), 0755);
        // With three extensions, n = 4 gives i = 1 and the second extension, so one shot's files
        // are written in succession.
        for (int n = 0; n < filesPerFolder * static_cast<int>(extensions.size()); ++n) {
            const int i = n / static_cast<int>(extensions.size());
            const std::string path = folder + "/IMG_" + std::to_string(i) +
                                     extensions[static_cast<std::size_t>(n) % extensions.size()];
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
            // Equal lengths on both sides keep the size at bytesPerFile; a longer path is cut.
            bytes.replace(0, std::min(path.size(), bytes.size()), path, 0,
                          std::min(path.size(), bytes.size()));
            if (!bytes.empty() && ::write(fd, bytes.data(), bytes.size()) < 0) {
                break;
            }
            // Access time, then modification time; set after the write, which would otherwise
            // renew the latter.
            const timespec times[2] = {{seconds(random), 0}, {seconds(random), 0}};
            ::futimens(fd, times);
            ::close(fd);
            ++files;
        }
    }
}

BenchTree::~BenchTree() {
    std::filesystem::remove_all(root);
}
