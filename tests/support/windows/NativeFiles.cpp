/*
 * Gives the tests their file, time, process and time-zone helpers through Windows calls. Paths
 * come in as narrow strings in the ANSI code page: most functions hand them straight to the
 * system's narrow calls, and RemoveTree widens them first for the standard library. Code that
 * looks for separators steps over double-byte characters, so that it cuts a path where the system
 * would.
 */
#include "tests/support/NativeFiles.h"

#include <sys/utime.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace testing_support::native {

namespace fs = std::filesystem;

namespace {

// The standard library reads narrow paths as UTF-8 here; the system's own calls read them as
// the ANSI code page, which is what the program and its tests use.
std::wstring Wide(const std::string& path) {
    // The first call only measures and the second fills. The length is passed explicitly, so no
    // closing null is counted or stored.
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                          length);
    return wide;
}

bool IsSeparatorByte(char c) {
    return c == '\\' || c == '/';
}

// Where the folder part of path ends (after its last separator), reading lead bytes as the
// system does.
std::size_t FolderEnd(const std::string& path) {
    // For "C:\a\b.txt" the last separator is at index 4, so the result is 5; a path without a
    // separator gives 0.
    std::size_t end = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The second byte of a double-byte character can have the value of a backslash, so both
        // bytes are passed over together. A lead byte at the very end has no partner and is read
        // as a plain byte.
        if (::IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (IsSeparatorByte(path[i])) {
            end = i + 1;
        }
    }
    return end;
}

}  // namespace

char Separator() {
    return '\\';
}

std::string MakeTemporaryFolder() {
    // Keeps names apart within one process even when two are made in the same tick; the process id
    // keeps them apart between processes.
    static std::atomic<unsigned> counter{0};
    char base[MAX_PATH + 1] = {};
    if (::GetTempPathA(sizeof base, base) == 0) {
        throw std::runtime_error("cannot find the temporary folder");
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = std::string(base) + "veltrane-test-" +
                                 std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(::GetTickCount()) + "-" + std::to_string(counter++);
        // Creation fails when the name is already there, so a returned folder is new and empty.
        // The next attempt has a new counter value and so another name.
        if (::CreateDirectoryA(path.c_str(), nullptr)) {
            return path;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

void RemoveTree(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(fs::path(Wide(path)), ignored);
}

void MakeFolders(const std::string& path) {
    // Every prefix that ends before a separator names a folder to make (drives fail harmlessly).
    for (std::size_t i = 0; i < path.size(); ++i) {
        // For "C:\a\b" the loop tries "C:" and "C:\a", and the call after it makes the whole path.
        // Parents come first because CreateDirectoryA makes one level at a time.
        if (::IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (IsSeparatorByte(path[i]) && i > 0) {
            ::CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
        }
    }
    ::CreateDirectoryA(path.c_str(), nullptr);
}

std::string ParentOf(const std::string& path) {
    const std::size_t end = FolderEnd(path);
    // Drops the separator too: "C:\a\b.txt" has its folder end at 5 and gives the four characters
    // "C:\a".
    return end == 0 ? std::string() : path.substr(0, end - 1);
}

bool PathExists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ResizeFile(const std::string& path, std::uint64_t size) {
    // OPEN_EXISTING makes no file where there is none, and the share mode of 0 makes the open fail
    // while another handle has the file open for reading or writing. Either way the function
    // returns without a word.
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    // Marked sparse before it grows, so that a very large size need not take up disk space. The
    // result is ignored: where the file system has no sparse files, the size is still set.
    DWORD ignored = 0;
    ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (::SetFilePointerEx(file, end, nullptr, FILE_BEGIN)) {
        ::SetEndOfFile(file);
    }
    ::CloseHandle(file);
}

void SetModifiedTime(const std::string& path, std::int64_t modified) {
    __utimbuf64 times{modified, modified};
    ::_utime64(path.c_str(), &times);
}

std::int64_t ModifiedTimeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        return -1;
    }
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    // File times count tenths of a microsecond from 1601, so ten million make a second, and
    // 11,644,473,600 seconds lie between 1601 and 1970. A count of 116,444,736,000,000,000 thus
    // gives 0.
    return static_cast<std::int64_t>(ticks / 10'000'000) - 11'644'473'600;
}

// Runs a command that ends at once, waits for it and closes both handles, since an open process
// handle would keep the id in use. Returns 0 when the command cannot be started.
unsigned long EndedProcessId() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    char command[] = "cmd.exe /c exit 0";
    if (!::CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process)) {
        return 0;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
}

void SetTimeZoneVariable(const char* value) {
    ::_putenv_s("TZ", value != nullptr ? value : "");
    ::_tzset();
}

}  // namespace testing_support::native
