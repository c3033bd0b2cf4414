#include <memory>

#include "sys/Profile.h"
#include "sys/RegistryProfileStore.h"
#include "sys/windows/ProgramFile.h"

namespace sys {

std::string UserProfileKey() {
    // The program file's name without its extension, as the system's programs name their
    // profile key ('.' is never the second byte of a character); "veltrane" when it cannot be had.
    const ProgramFile program = ThisProgramFile();
    std::string name = program.path.empty() ? "veltrane" : program.path.substr(program.nameStart);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    return "Software\\PELLUCID FORGE\\" + name;
}

Profile Profile::ForUser() {
    return Profile(std::make_unique<RegistryProfileStore>(UserProfileKey()));
}

}  // namespace sys
