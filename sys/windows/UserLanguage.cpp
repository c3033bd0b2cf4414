/*
 * Lists the user's wanted languages, environment variables before the Windows interface language,
 * and builds the path of a language's catalogue beside the program file. The list may hold
 * duplicates.
 */
#include <windows.h>

#include <cstdlib>

#include "sys/Language.h"
#include "sys/windows/ProgramFile.h"

namespace sys {

std::vector<std::string> UserLanguages() {
    std::vector<std::string> wanted;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            // Only the first of a colon-separated list counts: "ja:en" gives "ja".
            wanted.emplace_back(std::string(value).substr(0, std::string(value).find(':')));
        }
    }
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID interfaceLanguage = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (::LCIDToLocaleName(interfaceLanguage, name, LOCALE_NAME_MAX_LENGTH, 0) > 0) {
        std::string ascii;
        for (const wchar_t* c = name; *c != L'\0'; ++c) {
            ascii += static_cast<char>(*c);  // locale names are ASCII ("ja-JP")
        }
        wanted.push_back(ascii);
    }
    return wanted;
}

std::string CataloguePath(const std::string& language) {
    const ProgramFile program = ThisProgramFile();
    if (program.path.empty()) {
        return {};
    }
    // nameStart lies just past the last separator, so the folder keeps its backslash: "C:\\apps\\"
    // and "ja" give "C:\\apps\\ja\\veltrane.mo".
    return program.path.substr(0, program.nameStart) + language + "\\veltrane.mo";
}

}  // namespace sys
