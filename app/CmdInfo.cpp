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
        info.ParseParam(isFlag ? argument.substr(1) : argument, isFlag, i + 1 == arguments.size());
    }
}

std::vector<std::string> SourcesFromCommandLine(const std::vector<std::string>& arguments) {
    CCmdInfo info;
    ParseCommandLine(arguments, info);
    for (std::string& parameter : info.parameters) {
        if (!parameter.empty()) {
            parameter = sys::AbsolutePath(parameter);
        }
    }
    return info.parameters;
}
