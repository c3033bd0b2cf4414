#pragma once

#include <string>
#include <vector>

// Runs veltrane-cli on arguments (the program name left out): plans new names for the files of
// the sources, prints the plan and, with --run, carries it out. Returns the process's exit code:
// 0 done, 1 some files failed, 2 a usage error or an unusable table, 130 aborted by Ctrl-C.
int RunTool(const std::vector<std::string>& arguments);
