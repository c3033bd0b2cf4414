/*
 * Gives the tests their file, time, process and time-zone helpers through POSIX calls and
 * std::filesystem. The functions keep no state of their own and can be called in any order. What
 * they change is the file system and, for the time zone, the environment of the whole process.
 */
#include "tests/support/NativeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testing_support::native {

namespace fs = std::filesystem;

char Separator() {
    return '/';
}

std::string MakeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/veltrane-test-XXXXXX";
    // mkdtemp writes the name it picks over the six X's, so it gets a writable copy that ends in a
    // null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return buffer.data();
}

void RemoveTree(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void MakeFolders(const std::string& path) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
}

std::string ParentOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

bool PathExists(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, so a symbolic link whose target is gone still counts as
    // existing.
    return ::lstat(path.c_str(), &st) == 0;
}

void ResizeFile(const std::string& path, std::uint64_t size) {
    fs::resize_file(path, size);
}

void SetModifiedTime(const std::string& path, std::int64_t modified) {
    // The first entry is the access time and the second the modification time; both get the same
    // whole second.
    const timespec times[2] = {{static_cast<time_t>(modified), 0},
                               {static_cast<time_t>(modified), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

std::int64_t ModifiedTimeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_mtime) : -1;
}

unsigned long EndedProcessId() {
    const pid_t child = ::fork();
    // The child leaves at once through _exit, which runs no exit handlers and flushes no output
    // inherited from the test. The parent then reaps it, so the id returned belongs to no process,
    // not even a zombie.
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return static_cast<unsigned long>(child);
}

void SetTimeZoneVariable(const char* value) {
    if (value != nullptr) {
        ::setenv("TZ", value, 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace testing_support::native
