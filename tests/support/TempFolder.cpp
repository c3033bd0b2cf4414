#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/veltrane-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path = buffer.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

std::string TempFolder::operator/(const std::string& relative) const {
    return path + "/" + relative;
}

std::string WriteFile(const std::string& path, const std::string& bytes, std::int64_t modified) {
    fs::create_directories(fs::path(path).parent_path());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    SetModifiedTime(path, modified);
    return path;
}

void SetModifiedTime(const std::string& path, std::int64_t modified) {
    const timespec times[2] = {{static_cast<time_t>(modified), 0},
                               {static_cast<time_t>(modified), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void MakeSparseFile(const std::string& path, std::uint64_t size, std::int64_t modified) {
    WriteFile(path, "");
    fs::resize_file(path, size);
    SetModifiedTime(path, modified);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::int64_t ModifiedTime(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_mtime) : -1;
}

void MakeFolder(const std::string& path) {
    fs::create_directories(path);
}

TimeZone::TimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    hadPrevious = old != nullptr;
    previous = hadPrevious ? old : "";
    ::setenv("TZ", zone, 1);
    ::tzset();
}

TimeZone::~TimeZone() {
    if (hadPrevious) {
        ::setenv("TZ", previous.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace testing_support
