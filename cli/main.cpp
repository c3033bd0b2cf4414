// veltrane-cli: plans new names for the files of the sources, prints the plan and, with
// --run, carries it out.
#include "cli/CliOptions.h"
#include "cli/Tool.h"
#include "sys/Language.h"
#include "sys/Process.h"

int main(int argc, char** argv) {
    const sys::ProgramArguments arguments = sys::TakeProgramArguments(argc, argv);
    sys::UseUsersLanguage(LanguageOption(arguments.names));
    return RunTool(arguments.names, arguments.outsideCodePage);
}
