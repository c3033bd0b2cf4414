#include "sys/FileReplace.h"

#include "sys/NativeDefaults.h"
#include "sys/Process.h"
#include "sys/TemporaryName.h"
#include "sys/windows/ErrorNumbers.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace sys {

namespace {

// The folder part of path, ending with its separator (or the drive), split as the system
// splits paths whatever syntax the program plans paths in; empty for a bare name.
std::string FolderPrefix(const std::string& path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (NativeIsLeadByte(byte)) {
            ++i;
        } else if (byte == '\\' || byte == '/' || (byte == ':' && i == 1)) {
            start = i + 1;
        }
    }
    return path.substr(0, start);
}

// Removes the temporaries that processes now ended left for the file named name.
void RemoveStaleTemporaries(const std::string& folder, std::string_view name) {
    WIN32_FIND_DATAA found{};
    const std::string pattern = folder + "." + std::string(name) + ".*.tmp";
    const HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const auto writer = TemporaryWriter(found.cFileName, name);
        if (writer && *writer != CurrentProcessId() && !ProcessMayRun(*writer)) {
            ::DeleteFileA((folder + found.cFileName).c_str());
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

// Writes every byte and flushes them to the disk before the name may point at them.
int Fill(HANDLE file, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 20));
        DWORD put = 0;
        if (!::WriteFile(file, bytes.data() + written, chunk, &put, nullptr)) {
            return LastErrorNumber();
        }
        written += put;
    }
    return ::FlushFileBuffers(file) ? 0 : LastErrorNumber();
}

int WriteTemporary(const std::string& temporary, const std::string& bytes) {
    const HANDLE file = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastErrorNumber();
    }
    const int error = Fill(file, bytes);
    if (!::CloseHandle(file) && error == 0) {
        return LastErrorNumber();
    }
    return error;
}

}  // namespace

std::string FinalPath(const std::string& path) {
    return path;
}

std::string LockFileFor(const std::string& path) {
    const std::string folder = FolderPrefix(path);
    return folder + "." + path.substr(folder.size()) + ".lock";
}

int ReplaceFileContents(const std::string& path, const std::string& bytes) {
    const std::string folder = FolderPrefix(path);
    const std::string name = path.substr(folder.size());
    RemoveStaleTemporaries(folder, name);
    // A temporary under this process's name is a dead namesake's: this process writes one at a
    // time.
    const std::string temporary = folder + TemporaryName(name, CurrentProcessId());
    ::DeleteFileA(temporary.c_str());

    int error = WriteTemporary(temporary, bytes);
    if (error == 0 && !::MoveFileExA(temporary.c_str(), path.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastErrorNumber();
    }
    if (error != 0) {
        ::DeleteFileA(temporary.c_str());
    }
    return error;
}

}  // namespace sys
