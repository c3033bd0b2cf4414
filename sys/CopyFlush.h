#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sys {

// Makes the copies of a run durable before they are counted: one flush of each destination file
// system after the last copy, which costs far less than flushing every file (see bench/). Where
// the system has no such flush (Windows), every copy is flushed as it is made instead.
class CopyFlush {
public:
    CopyFlush();
    ~CopyFlush();
    CopyFlush(const CopyFlush&) = delete;
    CopyFlush& operator=(const CopyFlush&) = delete;

    // Call before the first copy into folder, so that a write error of any later copy is seen;
    // returns the number of folder's file system for Flush's answer.
    [[nodiscard]] int Watch(const std::string& folder);
    // Flushes every file system watched. One C error number for each number Watch gave (0: all
    // copies into it are on the disk).
    std::vector<int> Flush();

private:
    struct FileSystems;
    std::unique_ptr<FileSystems> fileSystems;
};

}  // namespace sys
