/*
 * Turns the program's arguments into absolute source paths. TakeLanguageOption has to run first,
 * because it erases what it takes and whatever it leaves becomes a path. SourcesFromCommandLine
 * then lets ParseCommandLine fill a CCmdInfo and rewrites the collected parameters in place.
 */
#include "app/CmdInfo.h"

#include "sys/FileSystem.h"
#include "sys/PathSyntax.h"

void CCmdInfo::ParseParam(const std::string& text, bool, bool) {
    parameters.push_back(text);
}

void ParseCommandLine(const std::vector<std::string>& arguments, CCmdInfo& info) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool dash = !argument.empty() && argument[0] == '-';
        const bool slash = !argument.empty() && argument[0] == '/' &&
                           sys::ActivePathSyntax() == sys::PathSyntax::Windows;
        const bool isFlag = dash || slash;
        // A lone "-" becomes an empty parameter, and "--x" becomes "-x".
        info.ParseParam(isFlag ? argument.substr(1) : argument, isFlag, i + 1 == arguments.size());
    }
}

std::vector<std::string> SourcesFromCommandLine(const std::vector<std::string>& arguments) {
    CCmdInfo info;
    ParseCommandLine(arguments, info);
    for (std::string& parameter : info.parameters) {
        // An empty parameter stays empty and keeps its place in the list.
        if (!parameter.empty()) {
            parameter = sys::AbsolutePath(parameter);
        }
    }
    return info.parameters;
}

std::optional<std::string> TakeLanguageOption(std::vector<std::string>& arguments) {
    constexpr std::string_view kOption = "--lang";
    if (arguments.empty() || !arguments[0].starts_with(kOption)) {
        return std::nullopt;
    }
    const std::string& first = arguments[0];
    // In "--lang=de" the "=" is at index 6 and the value starts at 7; "--lang=" yields an empty
    // string, not nullopt.
    if (first.size() > kOption.size() && first[kOption.size()] == '=') {
        std::string value = first.substr(kOption.size() + 1);
        arguments.erase(arguments.begin());
        return value;
    }
    // "--language", or "--lang" with nothing after it, stays in arguments.
    if (first.size() != kOption.size() || arguments.size() < 2) {
        return std::nullopt;
    }
    std::string value = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
    return value;
}
