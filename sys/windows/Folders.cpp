#include "sys/Folders.h"

#include "sys/Translation.h"

#include "sys/windows/ProgramFile.h"

namespace sys {

namespace {

// On Windows the table and the profile lie beside the program: the program file's folder, with
// its backslash.
std::string ProgramFolder() {
    const ProgramFile program = ThisProgramFile();
    return program.path.substr(0, program.nameStart);
}

}  // namespace

std::string DataFolder(bool /*create: the program's folder always exists*/) {
    return ProgramFolder();
}

std::string ConfigFolder(bool /*create: the program's folder always exists*/) {
    return ProgramFolder();
}

std::string DataFolderPlace() {
    return TR("the program's own folder");
}

}  // namespace sys
