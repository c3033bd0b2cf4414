#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include "ui/toolkit/Assertions.h"

namespace {

// A failed check of the toolkit, as wx's own code makes one, is written to standard error and
// opens no window; the program goes on.
TEST(Assertions, AFailedToolkitCheckIsLoggedAndShowsNoWindow) {
    const std::size_t windowsBefore = wxTopLevelWindows.size();
    const wxAssertHandler_t previous = ui::LogAssertionsInsteadOfShowing();
    testing::internal::CaptureStderr();
    wxFAIL_MSG("the list has no current row");
    const std::string logged = testing::internal::GetCapturedStderr();
    wxSetAssertHandler(previous);

    EXPECT_NE(logged.find("the list has no current row"), std::string::npos) << logged;
    EXPECT_NE(logged.find("AssertionsTest.cpp"), std::string::npos) << logged;
    EXPECT_EQ(wxTopLevelWindows.size(), windowsBefore);
}

}  // namespace
