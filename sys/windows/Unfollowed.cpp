#include "sys/Unfollowed.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "sys/FileOps.h"
#include "sys/WideNames.h"
#include "sys/windows/ErrorNumbers.h"
#include "sys/windows/FileInformation.h"
#include "sys/windows/OwnedHandle.h"

namespace sys {

namespace {

// Reads up to bytes.size() bytes from where the file stands: the count, less only at its end;
// -1 on an error.
long long ReadOn(HANDLE file, std::vector<char>& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        DWORD n = 0;
        if (!::ReadFile(file, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n,
                        nullptr)) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    return static_cast<long long>(got);
}

}  // namespace

struct HeldFile::Handle {
    OwnedHandle file;
    int error = 0;
    FileStatus status;
    std::optional<FileIdentity> identity;
};

HeldFile::HeldFile(const std::string& path) : handle(std::make_unique<Handle>()) {
    // The reparse point itself is opened, never what it leads to; DELETE lets RemoveName remove
    // this very file, and the sharing lets others read and write it meanwhile.
    OwnedHandle file(::CreateFileW(
        SystemPath(path).c_str(), GENERIC_READ | DELETE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        handle->error = LastErrorNumber();
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.Get(), &info)) {
        handle->error = LastErrorNumber();
        return;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        handle->error = ELOOP;
        return;
    }
    if (!IsPlainFile(info.dwFileAttributes) || ::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        handle->error = kNotAFile;
        return;
    }
    handle->status = StatusFrom(info);
    handle->identity = IdentityFrom(info);
    handle->file = std::move(file);
}

HeldFile::~HeldFile() = default;

bool HeldFile::IsOpen() const {
    return static_cast<bool>(handle->file);
}

int HeldFile::Error() const {
    return handle->error;
}

const FileStatus& HeldFile::Status() const {
    return handle->status;
}

const std::optional<FileIdentity>& HeldFile::Identity() const {
    return handle->identity;
}

bool HeldFile::SameBytesAs(HeldFile& other) {
    if (!IsOpen() || !other.IsOpen()) {
        return false;
    }
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(handle->file.Get(), start, nullptr, FILE_BEGIN) ||
        !::SetFilePointerEx(other.handle->file.Get(), start, nullptr, FILE_BEGIN)) {
        return false;
    }
    // Small files need no large buffers, which cost more to clear than the files to read.
    const std::size_t kChunk = std::min<std::size_t>(
        std::size_t{1} << 20,
        static_cast<std::size_t>(std::max(Status().size, other.Status().size)) + 1);
    std::vector<char> mine(kChunk);
    std::vector<char> theirs(kChunk);
    for (;;) {
        const long long a = ReadOn(handle->file.Get(), mine);
        const long long b = ReadOn(other.handle->file.Get(), theirs);
        if (a < 0 || b < 0 || a != b ||
            std::memcmp(mine.data(), theirs.data(), static_cast<std::size_t>(a)) != 0) {
            return false;
        }
        if (static_cast<std::size_t>(a) < kChunk) {
            return true;
        }
    }
}

// The name goes with the file held open: no other file put at the name meanwhile can be hit.
int HeldFile::RemoveName(const std::string&) {
    if (!IsOpen()) {
        return handle->error != 0 ? handle->error : EBADF;
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!::SetFileInformationByHandle(handle->file.Get(), FileDispositionInfo, &disposition,
                                      sizeof disposition)) {
        return LastErrorNumber();
    }
    handle->file.Reset();  // the file goes once its last handle is closed
    return 0;
}

bool IsLink(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace sys
