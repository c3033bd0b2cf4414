#include <string>
#include <vector>

#include <wx/init.h>

#include "app/VeltraneApp.h"

int main(int argc, char** argv) {
    // The paths are taken as the bytes the system gave, before the toolkit sees the arguments.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    wxApp::SetInstance(new CVeltraneApp(std::move(arguments)));
    return wxEntry(argc, argv);
}
