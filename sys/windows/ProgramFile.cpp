#include "sys/windows/ProgramFile.h"

#include "sys/Win32Names.h"

namespace sys {

ProgramFile ThisProgramFile() {
    char program[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, program, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) {
        return {};  // no path, or one cut short
    }
    // Lead bytes are the system's, since the system wrote the path.
    ProgramFile file{std::string(program, length), 0};
    for (std::size_t i = 0; i < length; ++i) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(program[i])) && i + 1 < length) {
            ++i;
        } else if (program[i] == '\\' || program[i] == '/') {
            file.nameStart = i + 1;
        }
    }
    return file;
}

}  // namespace sys
