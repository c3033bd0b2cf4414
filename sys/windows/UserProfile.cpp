#include <memory>

#include "sys/Profile.h"
#include "sys/RegistryProfileStore.h"

namespace sys {

namespace {

// Whose programs these are: the registry key the profile lies under.
constexpr char kCompanyKey[] = "Software\\PELLUCID FORGE\\";

// The program file's name without its folder and extension, as the system's programs name
// their profile key; "veltrane" when it cannot be had.
std::string ApplicationName() {
    char program[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, program, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) {
        return "veltrane";
    }
    std::size_t nameStart = 0;
    std::size_t extensionStart = length;
    for (std::size_t i = 0; i < length; ++i) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(program[i])) && i + 1 < length) {
            ++i;
        } else if (program[i] == '\\' || program[i] == '/') {
            nameStart = i + 1;
            extensionStart = length;
        } else if (program[i] == '.') {
            extensionStart = i;
        }
    }
    return std::string(program + nameStart, program + extensionStart);
}

}  // namespace

Profile Profile::ForUser() {
    return Profile(std::make_unique<RegistryProfileStore>(kCompanyKey + ApplicationName()));
}

}  // namespace sys
