#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// A fresh folder that is removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    // Path() joined with relative; each '/' in relative becomes the system's separator.
    std::string operator/(const std::string& relative) const;

private:
    std::string path;
};

// Writes bytes to path (creating missing folders) and sets its modification time, in seconds
// since 1970 UTC. Returns path.
std::string WriteFile(const std::string& path, const std::string& bytes,
                      std::int64_t modified = 1074853414);
std::string ReadFile(const std::string& path);
void SetModifiedTime(const std::string& path, std::int64_t modified);
// Makes path a sparse file of size bytes with the given modification time.
void MakeSparseFile(const std::string& path, std::uint64_t size, std::int64_t modified);
bool Exists(const std::string& path);
std::int64_t ModifiedTime(const std::string& path);
void MakeFolder(const std::string& path);

// Sets TZ for the life of the object and restores the old value afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone);
    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::string previous;
    bool hadPrevious;
};

}  // namespace testing_support
