// The window and the tool plan the same sources the same way: one table of cases (sources in
// several orders and folders, tables that map some of them, the options the window saves) planned
// by the window and by veltrane-cli started after it gives the same rows.
#include <string>
#include <vector>

#include "MainDialogFixture.h"
#include "cli/RowFormat.h"
#include "tests/cli/CliProcess.h"

namespace {

using namespace testing_support;

// What a case's table remembers: which of the folders A and B copy into D, or rename in place.
enum class Map { None, AToD, BToD, BothToD, AInPlaceBToD };

struct ParityCase {
    const char* name;
    std::vector<std::string> sources;  // relative to the photo folder
    Map map;
    bool keepName = false;
    bool subfolders = true;
    bool pairs = true;
};

void PrintTo(const ParityCase& value, std::ostream* out) {
    *out << value.name;
}

class FrontEndParity : public MainDialogTest, public testing::WithParamInterface<ParityCase> {
protected:
    FrontEndParity() {
        WriteFile(photos / "A/IMG_1.jpg", "a1", kFirst);
        WriteFile(photos / "A/IMG_1.xmp", "a1 sidecar", kFirst + 30);
        WriteFile(photos / "A/IMG_2.jpg", "a2", kFirst + 60);
        WriteFile(photos / "A/sub/IMG_3.jpg", "a3", kFirst + 90);
        WriteFile(photos / "B/DSC_1.jpg", "b1", kFirst + 120);
        MakeFolder(photos / "D");
    }

    void WriteTable(Map map) {
        const std::string a = photos / "A";
        const std::string b = photos / "B";
        const std::string d = photos / "D";
        std::string table = "\nDestDir," + d + "\nDestDir," + a + "\n";
        if (map == Map::AToD || map == Map::BothToD) {
            table += "DirMap," + a + "," + d + "\n";
        }
        if (map == Map::AInPlaceBToD) {
            table += "DirMap," + a + "," + a + "\n";
        }
        if (map == Map::BToD || map == Map::BothToD || map == Map::AInPlaceBToD) {
            table += "DirMap," + b + "," + d + "\n";
        }
        WriteFile(TablePath(), table);
    }

    std::vector<std::string> ToolRows(const std::vector<std::string>& sources) {
        std::vector<std::string> arguments{"--table", TablePath(), "--full-path"};
        arguments.insert(arguments.end(), sources.begin(), sources.end());
        const CliResult result = RunCli(arguments, {"TZ=UTC0", "XDG_DATA_HOME=" + home / "data",
                                                    "XDG_CONFIG_HOME=" + home / "config"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return Lines(result.out);
    }

    std::vector<std::string> WindowRows(const std::vector<std::string>& sources) {
        CVeltraneDlg& window = Open(sources);
        std::vector<std::string> rows;
        for (int i = 0; i < window.ListView().GetCount(); ++i) {
            rows.push_back(FormatRowTsv(window.ListView().GetRow(i)));
        }
        return rows;
    }
};

TEST_P(FrontEndParity, TheToolPlansAsTheWindowDoes) {
    const ParityCase& c = GetParam();
    WriteTable(c.map);
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WITHNAME", c.keepName ? 1 : 0));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "RECURSIVEDIR", c.subfolders ? 1 : 0));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "PAIRS", c.pairs ? 1 : 0));
    std::vector<std::string> sources;
    for (const std::string& source : c.sources) {
        sources.push_back(photos / source);
    }
    // The tool plans first: its dry run writes nothing the window would read.
    const std::vector<std::string> tool = ToolRows(sources);
    const std::vector<std::string> window = WindowRows(sources);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(tool, window);
}

INSTANTIATE_TEST_SUITE_P(
    MainDialog, FrontEndParity,
    testing::Values(
        ParityCase{"OneFolder", {"A"}, Map::None}, ParityCase{"OneFolderCopied", {"A"}, Map::AToD},
        ParityCase{"FilesOfOneFolderCopied", {"A/IMG_2.jpg", "A/IMG_1.jpg"}, Map::AToD},
        ParityCase{"TwoFoldersTheFirstMapped", {"A/IMG_1.jpg", "B/DSC_1.jpg"}, Map::AToD},
        ParityCase{"TwoFoldersTheSecondMapped", {"B/DSC_1.jpg", "A/IMG_1.jpg"}, Map::AToD},
        ParityCase{"TwoFoldersOnlyBMapped", {"A", "B"}, Map::BToD},
        ParityCase{"TwoFoldersBothMapped", {"B", "A"}, Map::BothToD},
        ParityCase{"TwoFoldersOneInPlace", {"A", "B"}, Map::AInPlaceBToD},
        ParityCase{"KeepName", {"A"}, Map::AToD, true},
        ParityCase{"NoSubfolders", {"A", "B"}, Map::BothToD, false, false},
        ParityCase{"NoPairs", {"A"}, Map::None, true, true, false}),
    [](const testing::TestParamInfo<ParityCase>& info) { return info.param.name; });

}  // namespace
