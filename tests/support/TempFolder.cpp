/*
 * Gives tests a temporary folder, small file helpers and a time zone override, leaving what
 * differs between systems to the native functions. A path joined with TempFolder's / operator goes
 * to WriteFile or MakeSparseFile, which set the modification time after their last write.
 * TempFolder and TimeZone undo their effect in the destructor, so a test that returns early still
 * cleans up.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/NativeFiles.h"

namespace testing_support {

TempFolder::TempFolder() : path(native::MakeTemporaryFolder()) {}

TempFolder::~TempFolder() {
    native::RemoveTree(path);
}

std::string TempFolder::operator/(const std::string& relative) const {
    std::string joined = path + native::Separator() + relative;
    for (char& c : joined) {
        if (c == '/') {
            c = native::Separator();
        }
    }
    return joined;
}

std::string WriteFile(const std::string& path, const std::string& bytes, std::int64_t modified) {
    native::MakeFolders(native::ParentOf(path));
    {
        // The inner scope closes the stream before the time is set; a later flush would stamp the
        // file anew.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    SetModifiedTime(path, modified);
    return path;
}

void SetModifiedTime(const std::string& path, std::int64_t modified) {
    native::SetModifiedTime(path, modified);
}

void MakeSparseFile(const std::string& path, std::uint64_t size, std::int64_t modified) {
    WriteFile(path, "");
    native::ResizeFile(path, size);
    SetModifiedTime(path, modified);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    return native::PathExists(path);
}

std::int64_t ModifiedTime(const std::string& path) {
    return native::ModifiedTimeOf(path);
}

void MakeFolder(const std::string& path) {
    native::MakeFolders(path);
}

TimeZone::TimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    hadPrevious = old != nullptr;
    // Copied, since getenv's pointer may not outlive the change; hadPrevious tells an unset TZ
    // from an empty one.
    previous = hadPrevious ? old : "";
    native::SetTimeZoneVariable(zone);
}

TimeZone::~TimeZone() {
    native::SetTimeZoneVariable(hadPrevious ? previous.c_str() : nullptr);
}

}  // namespace testing_support
