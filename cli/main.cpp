// veltrane-cli: plans new names for the files of the sources, prints the plan and, with
// --run, carries it out.
#include <string>
#include <vector>

#include "cli/Tool.h"

int main(int argc, char** argv) {
    return RunTool(std::vector<std::string>(argv + 1, argv + argc));
}
