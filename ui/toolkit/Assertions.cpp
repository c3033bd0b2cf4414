/*
 * Puts a handler in place of the toolkit's own that writes each failed check as one line to
 * standard error and returns, so the program carries on after it.
 */
#include "ui/toolkit/Assertions.h"

#include <cstdio>
#include <string>

#include "ui/toolkit/WxText.h"

namespace ui {

namespace {

void WriteToLog(const wxString& file, int line, const wxString&, const wxString& condition,
                const wxString& message) {
    std::string text = "veltrane: toolkit check failed at " + FromWx(file) + "(" +
                       std::to_string(line) + "): " + FromWx(condition);
    // Without a message the line ends after the condition, with no empty brackets.
    if (!message.empty()) {
        text += " (" + FromWx(message) + ")";
    }
    text += "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

wxAssertHandler_t LogAssertionsInsteadOfShowing() {
    return wxSetAssertHandler(&WriteToLog);
}

}  // namespace ui
