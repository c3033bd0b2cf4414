#pragma once

#include <optional>
#include <string>
#include <vector>

// Collects the command-line parameters after the program name: every one becomes a source
// path, in order. The program takes no options but the language (TakeLanguageOption).
class CCmdInfo {
public:
    virtual ~CCmdInfo() = default;

    // Appends text to the parameters; the other two arguments are ignored.
    virtual void ParseParam(const std::string& text, bool isFlag, bool isLast);

    std::vector<std::string> parameters;
};

// Passes each of arguments (the program name left out) to info. One leading "-" is dropped, as
// a leading "/" is under Windows path syntax; on POSIX a "/" begins an absolute path and stays.
void ParseCommandLine(const std::vector<std::string>& arguments, CCmdInfo& info);

// Takes "--lang LANGUAGE" or "--lang=LANGUAGE", the language of the texts, from the front of
// arguments and returns its value: only there, so that every other parameter stays a path.
std::optional<std::string> TakeLanguageOption(std::vector<std::string>& arguments);

// The window's sources from its command line: the parameters, each made absolute against the
// working folder, since a remembered folder must not depend on where the program was started.
std::vector<std::string> SourcesFromCommandLine(const std::vector<std::string>& arguments);
