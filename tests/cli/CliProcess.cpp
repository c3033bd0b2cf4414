/*
 * Runs the tool as a child process and collects what it prints and how it ends. The constructor
 * forks, ties standard output and standard error to two pipes and executes the tool; Wait drains
 * both pipes and then reaps the child. Signals may be sent between the two, after
 * WaitUntilCatching if the tool's handler must be in place. A pid of -1 means there is no child to
 * signal or reap, and the destructor calls Wait when the caller has not.
 */
#include "tests/cli/CliProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

CliProcess::CliProcess(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return;
    }
    pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        // A Japanese user's tool, as the program's texts are specified, unless the caller says
        // otherwise: nothing of the test runner's own locale counts.
        // Nor do the runner's own settings: the window's options are an empty profile's.
        static const char* const kJapanese[] = {
            "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8",
            "XDG_CONFIG_HOME=/nonexistent/veltrane-tests"};
        for (const char* setting : kJapanese) {
            ::putenv(const_cast<char*>(setting));
        }
        // The caller's settings come second because putenv replaces an earlier value of the same
        // name. The strings are not copied, but they live in the child's memory until execv.
        for (const std::string& setting : environment) {
            ::putenv(const_cast<char*>(setting.c_str()));
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(VELTRANE_CLI_PATH));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent keeps just the read ends; had it left its write ends open, read would not report
    // the end of the output.
    outFd = out[0];
    errFd = err[0];
}

CliProcess::~CliProcess() {
    if (pid > 0) {
        Wait();
    }
}

void CliProcess::WaitUntilCatching(int signal) {
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    for (;;) {
        std::ifstream in(status);
        std::string line;
        while (std::getline(in, line)) {
            // The line holds a hexadecimal mask in which signal n is bit n - 1: for SIGINT, number
            // 2, the mask 0x2 shifted right by 1 leaves 1.
            if (line.starts_with("SigCgt:") &&
                ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0) {
                return;
            }
        }
        // A file read to its end sets eof and is tried again; one that could not be opened does
        // not set it.
        if (!in.eof()) {
            return;  // the process is gone
        }
        ::usleep(20);
    }
}

void CliProcess::Signal(int signal) {
    if (pid > 0) {
        ::kill(pid, signal);
    }
}

CliResult CliProcess::Wait() {
    CliResult result;
    // Both pipes are watched together: reading one to its end first could leave the child blocked
    // on the other once that is full.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(fds[i].fd);
                // poll ignores a negative descriptor, so a finished pipe stays in the array
                // without waking the loop.
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    // A child killed by a signal has no exit status and is reported as -1, which tells it apart
    // from a handled Ctrl-C.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final line break adds no empty line: "a\nb\n" gives two lines, and an empty text gives
    // none.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testing_support
