/*
 * Drives the command line tool over small folders of made-up photos to pin down how capture times
 * and --shift lead to new names. The fixture gives each test its own data and photo folders and a
 * fixed time zone, so what one run stores is there for the next run of the same test and for no
 * other. The tests then compare names, messages, the stored table and exit codes. Order matters:
 * --undo needs a finished run before it, and a camera's shift has to be stored before a plan can
 * offer it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/CliProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/photos/Photos.h"

namespace {

using testing_support::CliResult;
using testing_support::Lines;
using testing_support::ModifiedTime;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;
using testing_support::WritePhoto;

constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC
const char* const kOriginalKey = "Exif.Photo.DateTimeOriginal";
const char* const kModelKey = "Exif.Image.Model";

// Every file under folder with its bytes and time, by its path relative to folder.
std::map<std::string, std::pair<std::string, std::int64_t>> Snapshot(const std::string& folder) {
    // Keys keep their leading slash, since just the folder's own length is cut off:
    // /x/card/IMG_1.JPG under /x/card becomes /IMG_1.JPG. The names looked up in the tests rely on
    // this.
    std::map<std::string, std::pair<std::string, std::int64_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            const std::string path = entry.path().string();
            files[path.substr(folder.size())] = {ReadFile(path), ModifiedTime(path)};
        }
    }
    return files;
}

class CliTimes : public ::testing::Test {
protected:
    // JST-9 is the POSIX way to write nine hours ahead of UTC, so a time wrongly left in UTC shows
    // up in the name. Both XDG folders lie under home, which carries stored shifts and the undo
    // record from run to run.
    CliResult Run(const std::vector<std::string>& arguments) const {
        return testing_support::RunCli(arguments, {"TZ=JST-9", "XDG_DATA_HOME=" + home / "data",
                                                   "XDG_CONFIG_HOME=" + home / "config"});
    }

    // A card of one camera whose clock was reset, another's, a WhatsApp photo and a Takeout pair.
    void MakeCard(const std::string& folder) const {
        // The modified time is in 2004 for the whole card, so a name built from it instead of the
        // capture time would stand out.
        WritePhoto(photos / (folder + "/IMG_1.JPG"),
                   {{kOriginalKey, "2019:01:01 00:00:00"}, {kModelKey, "Canon EOS R6"}}, kNine);
        WritePhoto(photos / (folder + "/DSC_1.JPG"),
                   {{kOriginalKey, "2024:05:18 10:11:12"}, {kModelKey, "ILCE-7M3"}}, kNine);
        // These bytes hold no Exif data: the date has to come from the file name here, and from
        // the JSON beside photo.jpg.
        WriteFile(photos / (folder + "/IMG-20240518-WA0001.jpg"), "whatsapp", kNine);
        WriteFile(photos / (folder + "/photo.jpg"), "takeout", kNine);
        WriteFile(photos / (folder + "/photo.jpg.json"),
                  R"({"photoTakenTime": {"timestamp": "1716027072"}})", kNine);
    }

    TempFolder home;
    TempFolder photos;
};

// A run shifted for every file and for one camera, then taken back: every file has its old name,
// bytes and time again.
TEST_F(CliTimes, UndoAfterAShiftedRunPutsEveryNameBack) {
    MakeCard("card");
    const auto before = Snapshot(photos / "card");
    // The two shifts add up for the Canon: 2019-01-01 00:00:00 plus 1895 days 10:11:12 is
    // 2024-03-10 10:11:12, and the hour for every file makes it 11:11:12.
    const CliResult run =
        Run({"--run", "--in-place", "--time-source", "capture", "--shift", "+1:00:00", "--shift",
             "Canon EOS R6=+1895:10:11:12", photos / "card"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto after = Snapshot(photos / "card");
    EXPECT_EQ(after.size(), before.size());
    // The WhatsApp name has a date but no time, so midnight plus the hour gives 010000. Timestamp
    // 1716027072 is 10:11:12 UTC, 19:11:12 in the test's zone and 20:11:12 once shifted; the JSON
    // file follows its photo's new name.
    for (const char* name : {"/20240310-111112.JPG", "/20240518-111112.JPG", "/20240518-010000.jpg",
                             "/20240518-201112.jpg", "/20240518-201112.jpg.json"}) {
        EXPECT_TRUE(after.contains(name)) << name << "\n" << run.out;
    }
    EXPECT_NE(run.out.find("(時刻補正 +1895:11:11:12)"), std::string::npos) << run.out;

    const CliResult undo = Run({"--undo"});
    EXPECT_EQ(undo.exitCode, 0) << undo.out << undo.err;
    EXPECT_EQ(Snapshot(photos / "card"), before);
}

// A camera's shift is remembered by a run, offered by a later plan that meets the camera, and
// forgotten by a shift of 0; the table's other records stay.
TEST_F(CliTimes, ACamerasShiftIsRememberedAndOfferedAgain) {
    const std::string table = WriteFile(home / "data/veltrane/veltrane.csv",
                                        "\r\nOptions,kept\r\n\"DestDir\",\"/elsewhere\"\r\n");
    MakeCard("first");
    const CliResult run = Run({"--run", "--in-place", "--time-source=capture",
                               "--shift=Canon EOS R6=+0:01:30", photos / "first"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadFile(table).find("\"CameraShift\",\"Canon EOS R6\",\"+0:01:30\"\r\n"),
              std::string::npos)
        << ReadFile(table);
    // Offset 2 is just past the first CR LF: the empty line and the unquoted record were kept as
    // written, not put into the quoted form of the new record.
    EXPECT_EQ(ReadFile(table).find("Options,kept\r\n"), 2u);

    MakeCard("second");
    // Without --run this only plans, so the second card is still unrenamed for the run below.
    const CliResult offered = Run({"--time-source=capture", photos / "second"});
    EXPECT_EQ(offered.exitCode, 0);
    EXPECT_NE(offered.err.find("--shift 'Canon EOS R6=+0:01:30'"), std::string::npos)
        << offered.err;
    EXPECT_EQ(offered.err.find("ILCE-7M3"), std::string::npos) << offered.err;
    // Offered, not applied.
    EXPECT_NE(offered.out.find("\tRENAME\t20190101-000000.JPG"), std::string::npos) << offered.out;

    const CliResult forgot = Run({"--run", "--in-place", "--time-source=capture",
                                  "--shift=Canon EOS R6=0:00:00", photos / "second"});
    ASSERT_EQ(forgot.exitCode, 0) << forgot.err;
    EXPECT_EQ(ReadFile(table).find("CameraShift"), std::string::npos) << ReadFile(table);
    EXPECT_NE(ReadFile(table).find("Options,kept\r\n"), std::string::npos);
}

// What --shift refuses, each with a line that says why, before anything is planned.
TEST_F(CliTimes, ShiftsThatCannotBeAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // From the first day of year 1, 3652059 days lead to the first day of year 10000, so no date
    // can take that shift. The two unnamed shifts are refused even though they would cancel out.
    const std::vector<Case> cases = {
        {{"--shift", "+3652059:00:00:00"},
         "veltrane-cli: --shift +3652059:00:00:00 leaves the years a name can hold (1 to 9999)"},
        {{"--shift", "1:30"}, "veltrane-cli: --shift takes [MODEL=][+|-][D:]HH:MM:SS, not 1:30"},
        {{"--shift", "=+0:00:01"},
         "veltrane-cli: --shift takes [MODEL=][+|-][D:]HH:MM:SS, not =+0:00:01"},
        {{"--shift", "+0:00:01", "--shift", "-0:00:01"},
         "veltrane-cli: --shift for every file is given twice"},
        {{"--time-source=capture", "--shift", "A=+0:00:01", "--shift", "A=+0:00:02"},
         "veltrane-cli: --shift for A is given twice"},
        {{"--shift", "Canon EOS R6=+0:01:30"},
         "veltrane-cli: --shift for a camera model needs --time-source capture"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // The expected lines are in English, so the language is set here; the first test's output,
        // without this option, is Japanese.
        arguments.insert(arguments.begin(), "--lang=en");
        arguments.push_back(photos.Path());
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, 2) << c.line;
        EXPECT_EQ(Lines(result.err).at(0), c.line);
        EXPECT_TRUE(result.out.empty());
    }
}

}  // namespace
