#include <memory>

#include "sys/Profile.h"
#include "sys/RegistryProfileStore.h"
#include "sys/windows/ProgramFile.h"

namespace sys {

std::string ProfileKeyOfProgram(std::string programFileName) {
    // The name without its extension, as the system's programs name their profile key ('.' is
    // never the second byte of a character).
    if (const auto dot = programFileName.rfind('.'); dot != std::string::npos) {
        programFileName.erase(dot);
    }
    return "Software\\PELLUCID FORGE\\" + programFileName;
}

std::string UserProfileKey() {
    // "veltrane" when the program file's name cannot be had.
    const ProgramFile program = ThisProgramFile();
    return ProfileKeyOfProgram(program.path.empty() ? "veltrane"
                                                    : program.path.substr(program.nameStart));
}

Profile Profile::ForUser() {
    return Profile(std::make_unique<RegistryProfileStore>(UserProfileKey()));
}

}  // namespace sys
