// The layers of the README's architecture, held by the tree: every #include of a library's own
// files names a header of its own library or of one the picture draws below it, so that a lower
// library that reaches up (plan/ including run/ or ui/) fails here instead of building.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The room of a source file or of an included header: its library, with the platform's own
// folders of sys/ and the rooms of ui/ told apart.
std::string RoomOf(const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string top = path.substr(0, slash);
    if (slash == std::string::npos || (top != "sys" && top != "ui")) {
        return top;
    }
    const std::size_t next = path.find('/', slash + 1);
    if (next == std::string::npos) {
        return top;
    }
    const std::string room = path.substr(slash + 1, next - slash - 1);
    if (top == "sys" && room != "posix" && room != "windows") {
        return top;
    }
    return top + "/" + room;
}

// What each room may include beside itself: the README's picture, each library seeing the ones
// below it. veltrane/ is the generated version header; sys/posix and sys/windows are the
// platform's own, seen only by sys/ itself, which CMake chooses. Inside ui/ the rooms stand as
// mainwindow ─► dialogs ─► controls ─► toolkit.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::set<std::string> core = {"sys",  "progress", "capture",
                                               "plan", "run",      "store"};
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        std::map<std::string, std::set<std::string>> rooms = {
            {"sys", {}},
            {"sys/posix", {"sys"}},
            {"sys/windows", {"sys"}},
            {"progress", {}},
            {"capture", {"sys"}},
            {"plan", {"sys", "progress", "capture"}},
            {"run", {"plan", "sys", "progress", "capture"}},
            {"store", {"sys"}},  // and plan, from Destinations.* alone (below)
            {"res", {}},
        };
        std::set<std::string> frontEnd = core;
        frontEnd.insert("veltrane");
        rooms["cli"] = frontEnd;
        frontEnd.insert("res");
        rooms["ui/toolkit"] = frontEnd;
        frontEnd.insert("ui/toolkit");
        rooms["ui/controls"] = frontEnd;
        frontEnd.insert("ui/controls");
        rooms["ui/dialogs"] = frontEnd;
        frontEnd.insert("ui/dialogs");
        rooms["ui/mainwindow"] = frontEnd;
        frontEnd.insert("ui/mainwindow");
        rooms["app"] = frontEnd;
        return rooms;
    }();
    return allowed;
}

bool MayInclude(const std::string& file, const std::string& header) {
    const std::string from = RoomOf(file);
    const std::string to = RoomOf(header);
    if (from == to) {
        return true;
    }
    if (from == "store" && to == "plan") {
        const std::string name = fs::path(file).stem().string();
        return name == "Destinations";
    }
    const auto rule = Allowed().find(from);
    return rule != Allowed().end() && rule->second.contains(to);
}

// Every "file: header" edge of the libraries under root that the picture does not draw. System
// headers (<...>) and headers that are no file of the tree (third-party ones) are no edges.
std::vector<std::string> Violations(const fs::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    std::set<std::string> libraries;
    for (const auto& [room, ignored] : Allowed()) {
        libraries.insert(room.substr(0, room.find('/')));  // a room is met in its library's walk
    }
    for (const std::string& library : libraries) {
        const fs::path folder = root / library;
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, match, include)) {
                    continue;
                }
                const std::string header = match[1];
                const bool ours =
                    header.find('/') != std::string::npos && Allowed().contains(RoomOf(header));
                if (ours && !MayInclude(file, header)) {
                    found.push_back(file + ": " + header);
                }
            }
        }
    }
    return found;
}

TEST(Layers, EveryIncludeOfTheTreeIsAnEdgeThePictureDraws) {
    EXPECT_EQ(Violations(VELTRANE_SOURCE_DIR), std::vector<std::string>{});
}

// The check itself: a tree whose lower libraries reach up is caught, edge by edge.
TEST(Layers, AnIncludeThatReachesUpIsCaught) {
    testing_support::TempFolder tree;
    const auto write = [&](const std::string& path, const std::string& text) {
        testing_support::WriteFile(tree / path, text);
    };
    write("plan/Scan.cpp",
          "#include \"plan/Scan.h\"\n#include <vector>\n#include \"run/Execute.h\"\n"
          "  #  include \"ui/toolkit/Texts.h\"\n#include \"capture/CaptureTime.h\"\n");
    write("ui/toolkit/DialogEnd.cpp", "#include \"ui/controls/ExButton.h\"\n");
    write("ui/toolkit/WxText.cpp", "#include \"sys/windows/WideNames.h\"\n");
    write("ui/controls/ExButton.cpp", "#include \"ui/toolkit/EnterAwareControl.h\"\n");
    write("sys/FileSystem.cpp", "#include \"sys/posix/Errors.h\"\n");
    write("sys/posix/FileSystem.cpp", "#include \"sys/FileSystem.h\"\n");
    write("store/KstFile.cpp", "#include \"plan/PathName.h\"\n");
    write("store/Destinations.cpp", "#include \"plan/PlanModel.h\"\n");
    write("cli/Tool.cpp", "#include \"veltrane/Version.h\"\n#include \"ui/toolkit/Texts.h\"\n");
    write("run/Execute.cpp", "#include \"store/KstDatabase.h\"\n#include \"exiv2/exiv2.hpp\"\n");

    std::vector<std::string> found = Violations(tree.Path());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "cli/Tool.cpp: ui/toolkit/Texts.h",
                         "plan/Scan.cpp: run/Execute.h",
                         "plan/Scan.cpp: ui/toolkit/Texts.h",
                         "run/Execute.cpp: store/KstDatabase.h",
                         "store/KstFile.cpp: plan/PathName.h",
                         "sys/FileSystem.cpp: sys/posix/Errors.h",
                         "ui/toolkit/DialogEnd.cpp: ui/controls/ExButton.h",
                         "ui/toolkit/WxText.cpp: sys/windows/WideNames.h",
                     }));
}

}  // namespace
