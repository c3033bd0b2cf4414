#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct CliResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Starts veltrane-cli with arguments (no shell in between), in a Japanese locale unless
// environment sets LANGUAGE, LC_ALL, LC_MESSAGES or LANG.
class CliProcess {
public:
    explicit CliProcess(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Waits until the tool catches signal (the system tells which signals a process catches):
    // a signal sent earlier, while the system still loads the program, could not be answered.
    void WaitUntilCatching(int signal);
    void Signal(int signal);
    // Reads all output and waits for the end.
    CliResult Wait();

private:
    int pid = -1;
    int outFd = -1;
    int errFd = -1;
};

inline CliResult RunCli(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment = {}) {
    return CliProcess(arguments, environment).Wait();
}

std::vector<std::string> Lines(const std::string& text);

}  // namespace testing_support
