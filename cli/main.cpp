// veltrane-cli: plans new names for the files of the sources, prints the plan and, with
// --run, carries it out.
#include "cli/CliOptions.h"
#include "cli/Interrupt.h"
#include "cli/Tool.h"
#include "sys/Language.h"
#include "sys/Process.h"

int main(int argc, char** argv) {
    // Before anything else: a Ctrl-C at start-up must end the tool with its line and 130.
    CatchInterrupt();
    const sys::ProgramArguments arguments = sys::TakeProgramArguments(argc, argv);
    sys::UseUsersLanguage(LanguageOption(arguments.names));
    return RunTool(arguments.names, arguments.outsideCodePage);
}
