#include <utility>

#include <wx/init.h>

#include "app/VeltraneApp.h"
#include "sys/Process.h"

int main(int argc, char** argv) {
    // The paths are taken as the user gave them before the toolkit sees the arguments: on
    // Windows the C run-time's byte arguments may already be look-alikes of other files' names.
    wxApp::SetInstance(new CVeltraneApp(sys::TakeProgramArguments(argc, argv)));
    return wxEntry(argc, argv);
}
