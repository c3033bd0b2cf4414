#pragma once

#include <string>
#include <vector>

// Runs veltrane-cli on arguments (the program name left out): plans new names for the files of
// the sources, prints the plan and, with --run, carries it out. Returns the process's exit code:
// 0 done, 1 some files failed, 2 a usage error or an unusable table, 130 aborted by Ctrl-C.
// outsideCodePage: the arguments that the code page cannot hold, as they stand in arguments
// (each such character written <U+XXXX>); a source among them is a message row, never a path.
int RunTool(const std::vector<std::string>& arguments,
            const std::vector<std::string>& outsideCodePage = {});
