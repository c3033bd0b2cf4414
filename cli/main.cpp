// veltrane-cli: plans new names for the files of the sources, prints the plan and, with
// --run, carries it out.
#include "cli/Tool.h"
#include "sys/Process.h"

int main(int argc, char** argv) {
    const sys::ProgramArguments arguments = sys::TakeProgramArguments(argc, argv);
    return RunTool(arguments.names, arguments.outsideCodePage);
}
