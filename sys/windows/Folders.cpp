#include "sys/Folders.h"

#include <windows.h>

namespace sys {

namespace {

// On Windows the table and the profile lie beside the program: the program file's folder, with
// its backslash. Lead bytes are the system's, since the system wrote the path.
std::string ProgramFolder() {
    char program[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, program, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) {
        return {};  // no path, or one cut short
    }
    std::size_t folderEnd = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(program[i])) && i + 1 < length) {
            ++i;
        } else if (program[i] == '\\' || program[i] == '/') {
            folderEnd = i + 1;
        }
    }
    return std::string(program, folderEnd);
}

}  // namespace

std::string DataFolder(bool /*create: the program's folder always exists*/) {
    return ProgramFolder();
}

std::string ConfigFolder(bool /*create: the program's folder always exists*/) {
    return ProgramFolder();
}

}  // namespace sys
