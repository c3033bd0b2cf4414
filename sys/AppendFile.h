#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sys {

// A file written only at its end. What Append wrote survives a kill of the process once Append
// returns; it survives a power loss once Sync returns.
class AppendFile {
public:
    AppendFile();
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Makes the new file path, readable by the user alone, and asks the disk to keep its name:
    // 0, or the C error number (EEXIST when the name is taken; nothing that stands there is
    // opened).
    [[nodiscard]] int Create(const std::string& path);
    // Opens the existing file path to add to it: 0, or the C error number.
    [[nodiscard]] int Open(const std::string& path);
    bool IsOpen() const;
    // 0, or the C error number (EBADF when no file is open).
    [[nodiscard]] int Append(std::string_view bytes);
    // Writes what was appended to the disk: 0, or the C error number.
    [[nodiscard]] int Sync();
    // Closes the file; what was appended stays. No failure.
    void Close();

private:
    struct Handle;
    std::unique_ptr<Handle> handle;
};

}  // namespace sys
