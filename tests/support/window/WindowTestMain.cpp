// Starts the toolkit once for all the window tests; they need a display (Xvfb in the scripts).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // The toolkit's own complaints go to the test's output.
    wxLog::SetActiveTarget(new wxLogStderr());
    wxApp::SetInstance(new wxApp());
    const bool started = wxEntryStart(argc, argv);
    if (!started || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "The window toolkit could not %s (DISPLAY=%s)\n",
                     started ? "initialise" : "start",
                     std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "");
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    delete wxLog::SetActiveTarget(nullptr);
    return result;
}
