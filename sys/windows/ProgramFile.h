#pragma once

#include <string>

namespace sys {

// The program file's full path in the active code page and where its name begins in it; an
// empty path when the system cannot give it whole. Windows only.
struct ProgramFile {
    std::string path;
    std::size_t nameStart = 0;
};

ProgramFile ThisProgramFile();

}  // namespace sys
