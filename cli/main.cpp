// veltrane-cli: plans new names for the files of the sources, prints the plan and, with
// --run, carries it out.
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/Tool.h"
#include "sys/Language.h"

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <shellapi.h>  // after windows.h, whose types it uses
// clang-format on

#include "sys/windows/WideNames.h"

// The run time's byte arguments give a character outside the code page as a best-fit
// look-alike, which may name another file; the system's wide arguments are taken instead.
int main() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    std::vector<std::string> outsideCodePage;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        sys::CodePageName name = sys::ToCodePage(wide[i]);
        if (!name.exact) {
            outsideCodePage.push_back(name.bytes);
        }
        arguments.push_back(std::move(name.bytes));
    }
    ::LocalFree(wide);
    sys::UseUsersLanguage(LanguageOption(arguments));
    return RunTool(arguments, outsideCodePage);
}
#else
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    sys::UseUsersLanguage(LanguageOption(arguments));
    return RunTool(arguments);
}
#endif
