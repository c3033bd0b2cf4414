#pragma once

#include <wx/debug.h>

#include <string>
#include <vector>

#include "ui/toolkit/WxText.h"

namespace testing_support {

// Takes the toolkit's assertions while it lives, instead of the dialog they would show, and
// keeps their messages, so that a test can say none was made.
class AssertRecorder {
public:
    AssertRecorder() : previous(wxSetAssertHandler(&AssertRecorder::Record)) { Messages().clear(); }
    ~AssertRecorder() { wxSetAssertHandler(previous); }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void Record(const wxString& file, int line, const wxString&, const wxString& condition,
                       const wxString& message) {
        Messages().push_back(ui::FromWx(file) + ":" + std::to_string(line) + " " +
                             ui::FromWx(condition) + " " + ui::FromWx(message));
    }

    wxAssertHandler_t previous;
};

}  // namespace testing_support
