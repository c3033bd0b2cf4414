/*
 * Starts the real tool on temporary folders and compares its rows, error lines, exit status and
 * the files on disk with what is expected. Most tests write files with fixed times, run the tool
 * through the fixture, and read the result from both the output and the folder. Runs within one
 * test share a data folder, so a later run sees the destinations remembered by an earlier one and
 * --undo finds its journal. The interrupt and kill tests, and the one with two tools at once, hold
 * the process itself so that they can act while it works.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plan/NamingProfile.h"
#include "sys/Profile.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/photos/Photos.h"

namespace {

using testing_support::CliProcess;
using testing_support::CliResult;
using testing_support::Exists;
using testing_support::Lines;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// The expected names follow from this time under TZ=UTC0: it gives 20040123-090000, 60 seconds
// more give 20040123-090100, and 86400 more give the same hour on 20040124.
constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC

// Gives each test a fresh pair of folders, one for the tool's data and one for the photos, so that
// nothing remembered by one test reaches another.
class CliTest : public ::testing::Test {
protected:
    CliResult Run(std::vector<std::string> arguments) {
        return testing_support::RunCli(arguments, Environment());
    }

    // The tool's error lines in their English words.
    CliResult RunInEnglish(std::vector<std::string> arguments) {
        std::vector<std::string> environment = Environment();
        // CliProcess sets a Japanese LANG first and applies this list afterwards, so the entry
        // added here wins.
        environment.push_back("LANG=en_US.UTF-8");
        return testing_support::RunCli(arguments, environment);
    }

    // No language is set, which leaves the Japanese default of CliProcess in force; that is why
    // the summary lines expected below are Japanese. The data folder points into home so that the
    // user's own table and journals stay out of the tests.
    std::vector<std::string> Environment() const {
        return {"TZ=UTC0", "XDG_DATA_HOME=" + home / "data"};
    }

    // Kept apart from photos, since the table and journals written here would otherwise lie among
    // the files being renamed.
    TempFolder home;
    TempFolder photos;
};

TEST_F(CliTest, ADryRunPrintsThePlanAndTouchesNothing) {
    // The later photo is written first, so the expected order of the rows cannot come from the
    // order in which the files were created.
    const std::string a = WriteFile(photos / "IMG_2.JPG", "a", kNine + 60);
    const std::string b = WriteFile(photos / "IMG_1.JPG", "b", kNine);
    const CliResult result = Run({photos.Path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Lines(result.out), (std::vector<std::string>{b + "\tRENAME\t20040123-090000.JPG",
                                                           a + "\tRENAME\t20040123-090100.JPG"}));
    // Both old names must still be there: RENAME in capitals marks a plan, while renamed marks a
    // thing done.
    EXPECT_TRUE(Exists(a));
    EXPECT_TRUE(Exists(b));
}

TEST_F(CliTest, RunRenamesAndReportsTheCounts) {
    const std::string a = WriteFile(photos / "IMG_1.JPG", "a", kNine);
    const CliResult result = Run({"--run", "--keep-name", "--full-path", photos.Path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // --keep-name puts the old name behind the stamp with an underscore, and --full-path makes the
    // row show the whole destination instead of the name alone.
    const std::string renamed = photos / "20040123-090000_IMG_1.JPG";
    EXPECT_EQ(Lines(result.out), (std::vector<std::string>{a + "\trenamed\t" + renamed,
                                                           "終わりました。成功 1個 失敗0個"}));
    EXPECT_EQ(ReadFile(renamed), "a");
    EXPECT_TRUE(result.err.empty()) << "no progress bar when standard error is no terminal";
}

TEST_F(CliTest, ToCopiesIntoTheFolderAndAFailureGivesExitStatusOne) {
    WriteFile(photos / "a.jpg", "a", kNine);
    // With the old name kept, this file's new name would be longer than a file name may be: the
    // plan leaves it out, and a script must not take it for copied.
    const std::string longName = photos / ("sub/" + std::string(240, 'b') + ".jpg");
    // The old name has 240 + 4 = 244 bytes, and the stamp with its underscore adds 16, which makes
    // 260 and passes the limit of 255.
    WriteFile(longName, "b", kNine + 1);
    testing_support::MakeFolder(home / "out");
    const CliResult result = Run({"--run", "--keep-name", "--to", home / "out", photos.Path()});
    // The status is 1 although the last line counts no failure: a file left out by the plan does
    // not enter the failure count, but it must not look like success to a script.
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\tcopied!\t20040123-090000_a.jpg"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], longName +
                            "\tERROR 255バイト以内の名前を付けられないため扱えません。"
                            "通番号の形式か撮影日時を使ってください。");
    EXPECT_EQ(lines[2], "終わりました。成功 1個 失敗0個");
    // A copy leaves its source where it was.
    EXPECT_TRUE(Exists(photos / "a.jpg"));
    EXPECT_TRUE(Exists(home / "out/20040123-090000_a.jpg"));
}

// Shots of one second all get their names in one run, and a photo's sidecar and RAW file take
// its name unless --no-pairs says otherwise.
TEST_F(CliTest, ShotsOfOneSecondAndTheirSidecarsAreRenamedInOneRun) {
    for (const char* name : {"IMG_1.JPG", "IMG_1.CR2", "IMG_2.JPG", "IMG_3.JPG", "IMG_4.JPG"}) {
        // Each file holds its own old name, so reading a renamed file later tells which original
        // it was.
        WriteFile(photos / name, name, kNine);
    }
    // The sidecar is an hour younger than its photo. Named by its own time it would become
    // 20040123-100000.xmp, so the two ways of naming it can be told apart.
    WriteFile(photos / "IMG_1.xmp", "IMG_1.xmp", kNine + 3600);
    // This is a dry run, which leaves the files in place for the real run that follows.
    const CliResult apart = Run({"--no-pairs", photos.Path()});
    EXPECT_EQ(apart.exitCode, 0) << apart.err;
    EXPECT_NE(apart.out.find("IMG_1.xmp\tRENAME\t20040123-100000.xmp"), std::string::npos)
        << apart.out;

    const CliResult result = Run({"--run", photos.Path()});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    // The three files called IMG_1 share one stamp without a letter, and the shots after it take
    // _a, _b and _c; a letter is used up per shot, not per file.
    const std::vector<std::pair<const char*, const char*>> renamed = {
        {"IMG_1.CR2", "20040123-090000.CR2"},   {"IMG_1.JPG", "20040123-090000.JPG"},
        {"IMG_1.xmp", "20040123-090000.xmp"},   {"IMG_2.JPG", "20040123-090000_a.JPG"},
        {"IMG_3.JPG", "20040123-090000_b.JPG"}, {"IMG_4.JPG", "20040123-090000_c.JPG"}};
    for (const auto& [before, after] : renamed) {
        EXPECT_EQ(ReadFile(photos / after), before) << after;
    }
    // Six files were written, the sidecar and the RAW file included, and each one counts.
    EXPECT_EQ(Lines(result.out).back(), "終わりました。成功 6個 失敗0個");
}

TEST_F(CliTest, JsonLinesCarryTextsColoursAndIds) {
    WriteFile(photos / "a.jpg", "a", kNine);
    // The missing file has a double quote in its name, so its row also shows whether the JSON text
    // is escaped.
    const CliResult result = Run({"--json", photos / "a.jpg", photos / "gone\"quote.jpg"});
    EXPECT_EQ(result.exitCode, 1) << "a source is left out";
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    // The left-out source comes first and has id 0 although it was named second on the command
    // line.
    EXPECT_EQ(lines[0].find("{\"entryId\":0,"), 0u) << lines[0];
    EXPECT_NE(lines[0].find(",\"cells\":[{\"text\":\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("gone\\\"quote.jpg    ERROR"), std::string::npos) << lines[0];
    // The colours belong to the cell that holds the mark, and the match runs to the closing brace,
    // so no further key may follow in that cell.
    EXPECT_NE(lines[1].find("{\"text\":\"RENAME\",\"textColour\":\"#01FF01\","
                            "\"backColour\":\"#6464FF\"}"),
              std::string::npos)
        << lines[1];
    // The id of the first row must not be used again for the second.
    EXPECT_EQ(lines[1].find("{\"entryId\":0"), std::string::npos);
}

// A script reads each row's fields rather than the window's cells: what the row does, from where
// to where, how it went, by which time, and why not.
TEST_F(CliTest, JsonRowsGiveTheirFieldsBesideTheCells) {
    const std::string a = WriteFile(photos / "IMG_1.JPG", "a", kNine);
    const std::string there = WriteFile(photos / "20040123-090100.JPG", "b", kNine + 60);
    // With the old name kept, this file's new name would be longer than a file name may be.
    const std::string longName = std::string(240, 'b');
    // The name has 244 bytes as it is; with the 16 bytes of stamp and underscore it would reach
    // 260, over the limit of 255.
    const std::string c = WriteFile(photos / ("long/" + longName + ".JPG"), "c", kNine + 120);
    const std::string gone = photos / "gone.JPG";
    // Adds the quotes but escapes nothing, so it suits texts that hold no quote or backslash.
    const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    // Each case gives the arguments and the text expected from the source field on. Most of the
    // texts end in a comma or in the opening of the cells, so that a longer value cannot pass for
    // the expected one.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string row;  // the start of the row's line, after its entry id
    } cases[] = {
        {"a planned rename",
         {a},
         ",\"source\":" + quoted(a) +
             ",\"action\":\"rename\",\"destination\":" + quoted(photos / "20040123-090000.JPG") +
             ",\"outcome\":null,\"timeSource\":\"modified\",\"reason\":null,\"cells\":["},
        {"a file already there",
         {there},
         ",\"source\":" + quoted(there) +
             ",\"action\":\"equal\",\"destination\":\"20040123-090100.JPG\",\"outcome\":null,"
             "\"timeSource\":\"modified\",\"reason\":null,"},
        {"a capture time that fell back",
         {"--time-source=capture", a},
         ",\"source\":" + quoted(a) +
             ",\"action\":\"rename\",\"destination\":" + quoted(photos / "20040123-090000.JPG") +
             ",\"outcome\":null,\"timeSource\":\"modified\","},
        {"a source left out",
         {gone},
         ",\"source\":null,\"action\":\"message\",\"destination\":null,\"outcome\":null,"
         "\"timeSource\":null,\"reason\":" +
             quoted(gone + "    ERROR ファイルが存在しないか読むことができません。") + ","},
        {"a copy made",
         {"--run", "--to", photos / "out", a},
         ",\"source\":" + quoted(a) +
             ",\"action\":\"copy\",\"destination\":" + quoted(photos / "out/20040123-090000.JPG") +
             ",\"outcome\":\"copied\",\"timeSource\":\"modified\",\"reason\":null,"},
        {"a file no name within 255 bytes fits, left out by the plan",
         {"--run", "--keep-name", "--to", photos / "out", c},
         ",\"source\":null,\"action\":\"message\",\"destination\":null,\"outcome\":null,"
         "\"timeSource\":null,\"reason\":" +
             quoted(c + "    ERROR 255バイト以内の名前を付けられないため扱えません。"
                        "通番号の形式か撮影日時を使ってください。") +
             ","},
        // The plan takes the name under "2004" as free; the run finds no folder to put it in.
        {"a copy that fails at run time: a file stands where its year folder goes",
         {"--run", "--folders", "year", "--to", photos / "blocked", a},
         ",\"source\":" + quoted(a) + ",\"action\":\"copy\",\"destination\":" +
             quoted(photos / "blocked/2004/20040123-090000.JPG") +
             ",\"outcome\":\"failed\",\"timeSource\":\"modified\",\"reason\":" +
             quoted("'" + photos / "blocked/2004/20040123-090000.JPG" +
                    "'は既にあるため、上書きしませんでした。") +
             ",\"cells\":["},
    };
    // --to refuses a folder that does not exist, so the destination is made first.
    testing_support::MakeFolder(photos / "out");
    WriteFile(photos / "blocked/2004", "not a folder", kNine);
    // The cases share one set of files and may do so because they are dry runs or copies: the
    // source a is still in place whenever a later case names it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        // The common flags go in front of the case's own words, since those end with the source.
        arguments.insert(arguments.begin(), {"--json", "--no-undo"});
        const CliResult result = Run(arguments);
        // The checks concern the first row alone; at throws when the tool printed nothing, which
        // fails the test instead of reading past the end.
        const std::string first = Lines(result.out).at(0);
        // The first comma ends the entry id, so the comparison starts behind it and does not
        // depend on the number given.
        const std::size_t fields = first.find(',');
        ASSERT_NE(fields, std::string::npos) << first;
        EXPECT_EQ(first.substr(fields, c.row.size()), c.row) << first;
    }
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    // The empty list is a call without a source. In the case of --time-source followed by the
    // folder, the path is taken as the option's value and refused as such.
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"--to"},
        {"--bogus", photos.Path()},
        {"--to="},
        {"--time-source", "taken", photos.Path()},
        {"--time-source", photos.Path()},
        {"--video-time", "zone", photos.Path()}};
    for (const auto& arguments : mistakes) {
        const CliResult result = RunInEnglish(arguments);
        EXPECT_EQ(result.exitCode, 2);
        // The mistake in one line, then where to read the rest: not the whole help.
        const std::vector<std::string> lines = Lines(result.err);
        // Stops the test unless there are two lines, because both are read by index below.
        ASSERT_EQ(lines.size(), 2u) << result.err;
        EXPECT_EQ(lines[0].find("veltrane-cli: "), 0u) << lines[0];
        EXPECT_EQ(lines[1], "See 'veltrane-cli --help' for the options.");
        // Standard output stays empty on a mistake, so a script that reads the rows does not meet
        // an error text among them.
        EXPECT_TRUE(result.out.empty());
    }
    EXPECT_EQ(Run({"--help"}).exitCode, 0);
    EXPECT_EQ(Run({"--version"}).out.find("veltrane-cli "), 0u);
}

TEST_F(CliTest, NamingFlagsChooseTheFormAndRefuseWhatCannotBeAName) {
    const std::string a = WriteFile(photos / "IMG_1.jpg", "a", kNine);
    // One day later, which separates the forms that count by day from those that count by month or
    // straight through.
    const std::string b = WriteFile(photos / "IMG_2.jpg", "b", kNine + 86400);
    struct Case {
        std::vector<std::string> flags;
        std::string first;
        std::string second;
    };
    // Day numbers start again for the second photo, 0001 and 0001, whereas month numbers go on,
    // 001 and 002. A plain number goes on too, 000001 and 000002, but starts again at 000001 when
    // --folders puts the photos in different folders.
    const Case cases[] = {
        {{"--format", "day-number"}, "20040123_0001.jpg", "20040124_0001.jpg"},
        {{"--format=month-number", "--digits", "3"}, "200401_001.jpg", "200401_002.jpg"},
        {{"--format", "number", "--prefix", "trip_", "--keep-name"},
         "trip_000001_IMG_1.jpg",
         "trip_000002_IMG_2.jpg"},
        {{"--format", "keep", "--suffix", "-(2004)"}, "IMG_1-(2004).jpg", "IMG_2-(2004).jpg"},
        {{"--suffix", "_a7"}, "20040123-090000_a7.jpg", "20040124-090000_a7.jpg"},
        {{"--folders", "year/month/day", "--format", "number"},
         "2004/01/23/000001.jpg",
         "2004/01/24/000001.jpg"},
        {{"--folders=date"}, "2004-01-23/20040123-090000.jpg", "2004-01-24/20040124-090000.jpg"},
    };
    // These are dry runs, so the two photos keep their names and serve every case.
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.flags;
        arguments.push_back(photos.Path());
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Lines(result.out), (std::vector<std::string>{a + "\tRENAME\t" + c.first,
                                                               b + "\tRENAME\t" + c.second}))
            << c.flags[0];
    }

    // Each pair holds the flags and the start of the error they must cause. The 65 letters of one
    // prefix are a single byte over the limit of 64.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--prefix", "../x"}, "--prefix: \"/\" separates folders and cannot be used."},
        {{"--suffix", "a:b"}, "--suffix: \":\" cannot be used in a file name."},
        {{"--suffix", "x."}, "--suffix: A \".\" cannot come last."},
        {{"--prefix", " x"}, "--prefix: A space cannot come first."},
        {{"--prefix", std::string(65, 'p')}, "--prefix: At most 64 bytes can be used."},
        {{"--digits", "8"}, "--digits takes a number from 2 to 7, not 8"},
        {{"--format", "date"}, "--format takes stamp, day-number, month-number, number or keep"},
        {{"--folders", "yaer"},
         "--folders takes none, year, year/month, year/month/day, date or a pattern with a "
         "field, not yaer"},
    };
    for (const auto& [flags, reason] : refused) {
        std::vector<std::string> arguments = flags;
        arguments.push_back(photos.Path());
        const CliResult result = RunInEnglish(arguments);
        EXPECT_EQ(result.exitCode, 2) << reason;
        // Just the beginning is compared, so a message may go on after the reason given in the
        // table.
        EXPECT_EQ(result.err.find("veltrane-cli: " + reason), 0u) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // Neither the plans nor the refused calls may have renamed anything.
    EXPECT_TRUE(Exists(a) && Exists(b));
}

// Every folder and file below folder, by its path relative to folder.
std::set<std::string> Tree(const std::string& folder) {
    std::set<std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Cutting off the folder's own path leaves a leading slash, as in /card/IMG_1.JPG, which
        // is how the expected sets are written. A folder passed with a slash at its end would lose
        // it.
        tree.insert(entry.path().string().substr(folder.size()));
    }
    return tree;
}

// Patterns of names and folders with the camera models photos name, hostile ones too: no value
// makes a path, a second run renames nothing, and the undo leaves no folder of the run's.
TEST_F(CliTest, PatternsNameFilesByTheirFieldsAndNoValueMakesAPath) {
    const char* const kTaken = "Exif.Photo.DateTimeOriginal";
    const char* const kModel = "Exif.Image.Model";
    testing_support::MakeFolder(photos / "card");
    testing_support::WritePhoto(photos / "card/IMG_1.JPG",
                                {{kTaken, "2003:05:01 08:00:00"}, {kModel, "Canon/../x"}}, kNine);
    testing_support::WritePhoto(photos / "card/IMG_2.JPG",
                                {{kTaken, "2003:05:01 08:00:01"}, {kModel, "Canon/../x"}}, kNine);
    // Plain bytes without any metadata: its year, camera and number have to come from IMG_2.JPG,
    // which has the same stem.
    WriteFile(photos / "card/IMG_2.CR2", "raw", kNine);
    testing_support::WritePhoto(photos / "card/IMG_3.JPG",
                                {{kTaken, "2003:05:01 08:00:02"}, {kModel, ".."}}, kNine);
    testing_support::WritePhoto(photos / "card/IMG_4.JPG",
                                {{kTaken, "2003:05:02 09:00:00"}, {kModel, "Canon EOS R6"}}, kNine);
    // Without a capture time or a camera, this file falls back on its modified time of 2004 and on
    // an empty camera field.
    WriteFile(photos / "card/notes.txt", "no time but its own", kNine);
    // Taken before anything runs, and compared twice below: after the undo and after the refused
    // calls.
    const std::set<std::string> before = Tree(photos.Path());
    // Without --run this list is a dry run. It is used as it stands for the second look and with
    // --run added for the real one.
    const std::vector<std::string> arguments = {
        "--in-place", "--time-source=capture", "--name",       "{camera}_{n:3}",
        "--folders",  "{yyyy}/{camera}",       photos / "card"};
    std::vector<std::string> run = arguments;
    run.insert(run.begin(), "--run");  // the RAW takes its photo's number
    const CliResult done = Run(run);
    ASSERT_EQ(done.exitCode, 0) << done.out << done.err;
    // The slash in Canon/../x becomes an underscore, giving the single folder Canon_.._x, and the
    // model .. becomes two underscores. The name of IMG_3 is then those two, the underscore of the
    // pattern and 001. For the text file the empty camera drops out of the folders and leaves
    // 2004/_001.txt. Numbers start again in each folder.
    const std::set<std::string> expected = {
        "/card",
        "/card/2003",
        "/card/2003/Canon_.._x",
        "/card/2003/Canon_.._x/Canon_.._x_001.JPG",
        "/card/2003/Canon_.._x/Canon_.._x_002.JPG",
        "/card/2003/Canon_.._x/Canon_.._x_002.CR2",
        "/card/2003/__",
        "/card/2003/__/___001.JPG",
        "/card/2003/Canon EOS R6",
        "/card/2003/Canon EOS R6/Canon EOS R6_001.JPG",
        "/card/2004",
        "/card/2004/_001.txt",
    };
    EXPECT_EQ(Tree(photos.Path()), expected) << done.out;

    // The same source is planned once more after the run. Files that already have the right name
    // and folder must not be planned as renames, or each run would shift them again.
    const CliResult again = Run(arguments);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out.find("RENAME"), std::string::npos) << again.out;

    const CliResult undo = Run({"--undo"});
    EXPECT_EQ(undo.exitCode, 0) << undo.out << undo.err;
    // Tree lists folders as well as files, so an empty folder left behind by the undo would show
    // here.
    EXPECT_EQ(Tree(photos.Path()), before) << undo.out;

    // Each call breaks one rule of the patterns. {n:0} asks for a number of no digits, {n}} has a
    // brace too many, and trip would give the same name to each file because it has no field that
    // differs.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--name", "{yyyy}/{n}"}, "--name: \"/\" separates folders and cannot be used."},
        {{"--name", "{n}:"}, "--name: \":\" cannot be used in a file name."},
        {{"--name", "{n}."}, "--name: A \".\" cannot come last."},
        {{"--name", "{model}"}, "--name: unknown field {model} (the fields are {yyyy}"},
        {{"--name", "{n:0}"}, "--name: unknown field {n:0}"},
        {{"--name", "{yyyy"}, "--name: a { without its pair"},
        {{"--name", "{n}}"}, "--name: a } without its pair"},
        {{"--name", "{n}{n}"}, "--name: {n} is given twice"},
        {{"--name", "trip"}, "--name: trip has no field of the time, {n} or {name}"},
        {{"--name", "{n}", "--format", "number"},
         "--name makes the whole name: it excludes --format"},
        {{"--prefix", "x", "--name", "{n}"}, "--name makes the whole name: it excludes --prefix"},
        {{"--folders", "../{yyyy}"}, "--folders: a folder cannot be .."},
        {{"--folders", "{yyyy}/./{mm}"}, "--folders: a folder cannot be ."},
        {{"--folders", "/{yyyy}"}, "--folders: /{yyyy} names an empty folder"},
        {{"--folders", "{yyyy}//{mm}"}, "--folders: {yyyy}//{mm} names an empty folder"},
        {{"--folders", "{yyyy}/"}, "--folders: {yyyy}/ names an empty folder"},
        {{"--folders", "{yyyy}\\x"}, "--folders: \"\\\" separates folders and cannot be used."},
        {{"--folders", "{yyyy}/{n}"}, "--folders: {n} numbers files, not folders"},
        {{"--folders", "{yyyy}/{name}"}, "--folders: {name} names files, not folders"},
        {{"--folders", "{yyyy}/ x"}, "--folders: A space cannot come first."},
    };
    for (const auto& [flags, reason] : refused) {
        std::vector<std::string> refusedArguments = flags;
        refusedArguments.push_back(photos / "card");
        const CliResult result = RunInEnglish(refusedArguments);
        EXPECT_EQ(result.exitCode, 2) << reason;
        const std::vector<std::string> lines = Lines(result.err);
        // One line for the mistake and one that points to the help, as for other usage errors; the
        // count is checked before the first is read.
        ASSERT_EQ(lines.size(), 2u) << result.err;
        EXPECT_EQ(lines[0].find("veltrane-cli: " + reason), 0u) << lines[0];
        EXPECT_TRUE(result.out.empty());
    }
    // After the undo the folder was back at its first state, and the refused calls must have left
    // it there.
    EXPECT_EQ(Tree(photos.Path()), before);

    // A model no folder can be named after within 255 bytes leaves its photo out of the plan.
    testing_support::WritePhoto(photos / "long/IMG_5.JPG",
                                {{kTaken, "2003:05:01 08:00:00"}, {kModel, std::string(256, 'M')}},
                                kNine);
    // The model has 256 letters, one more than a folder name may have bytes.
    const CliResult tooLong = Run(
        {"--run", "--in-place", "--time-source=capture", "--folders", "{camera}", photos / "long"});
    EXPECT_EQ(tooLong.exitCode, 1) << tooLong.out << tooLong.err;
    EXPECT_NE(tooLong.out.find("255バイト以内の名前を付けられない"), std::string::npos)
        << tooLong.out;
    // The photo keeps its name, and no folder was begun for it either.
    EXPECT_EQ(Tree(photos / "long"), (std::set<std::string>{"/IMG_5.JPG"}));
}

// A video's model names it too: Apple's key (a hostile one here) and a QuickTime camera's ©mod,
// in videos that ffmpeg makes.
TEST_F(CliTest, APatternsCameraIsAVideosModelToo) {
    // The options are written for a shell, which std::system uses, so the single quotes keep a
    // value with spaces together.
    const std::pair<const char*, const char*> videos[] = {
        {"MVI_1.mov",
         "-movflags use_metadata_tags -metadata 'com.apple.quicktime.model=iPhone/12'"},
        {"MVI_2.mov", "-metadata 'model=Canon EOS R6'"},
    };
    testing_support::MakeFolder(photos / "videos");
    for (const auto& [name, options] : videos) {
        // Makes a clip of two small frames, 0.4 seconds at 5 per second, so that the test stays
        // quick. Both clips carry the same creation time.
        const std::string command =
            "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=32x24:rate=5 -t 0.4 -metadata "
            "creation_time=2024-05-18T01:30:00Z " +
            std::string(options) + " '" + photos / "videos" + "/" + name + "'";
        // ffmpeg has to be installed where the tests run; if it fails, the test stops here and
        // shows the command.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const CliResult plan = Run({"--time-source=capture", "--name", "{camera}_{n:2}", "--folders",
                                "{camera}", photos / "videos"});
    EXPECT_EQ(plan.exitCode, 0) << plan.err;
    // The slash in iPhone/12 turns into an underscore in the folder and in the name. Each camera
    // has its own folder, so both numbers are 01, two digits wide as {n:2} asks.
    EXPECT_EQ(Lines(plan.out),
              (std::vector<std::string>{
                  photos / "videos/MVI_1.mov" + "\tRENAME\tiPhone_12/iPhone_12_01.mov",
                  photos / "videos/MVI_2.mov" + "\tRENAME\tCanon EOS R6/Canon EOS R6_01.mov"}));
}

TEST_F(CliTest, TimeSourceCaptureNamesPhotosAfterWhenTheyWereTaken) {
    // The photo was taken in 2003 but its file is dated 2004, so the year in the new name shows
    // which time was used.
    const std::string photo = testing_support::WritePhoto(
        photos / "IMG_1.JPG", {{"Exif.Photo.DateTimeOriginal", "2003:05:01 08:00:00"}}, kNine);
    const std::string other = WriteFile(photos / "notes.txt", "n", kNine + 60);
    for (const char* spelling : {"--time-source=capture", "--time-source"}) {
        std::vector<std::string> arguments = {spelling, photos.Path()};
        // The spelling without an equals sign needs its value as the next word, so capture is put
        // between the option and the folder.
        if (std::string(spelling) == "--time-source") {
            arguments.insert(arguments.begin() + 1, "capture");
        }
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The text file has no capture time and takes its modified time instead; the remark in
        // brackets at the end of its row tells the user so.
        EXPECT_EQ(Lines(result.out),
                  (std::vector<std::string>{photo + "\tRENAME\t20030501-080000.JPG",
                                            other + "\tRENAME\t20040123-090100.txt (更新日時)"}));
    }
    // The same photo now gets the 2004 stamp, which shows that the choice, not the photo, decides.
    const CliResult modified = Run({"--time-source", "modified", photos.Path()});
    EXPECT_EQ(Lines(modified.out).at(0), photo + "\tRENAME\t20040123-090000.JPG");
}

// The window's settings are where the tool starts; each flag overrides one for its run alone.
TEST_F(CliTest, TheWindowsSettingsAreTheStartAndAFlagWinsForOneRun) {
    const std::string a = WriteFile(photos / "IMG_1.JPG", "a", kNine);
    // One level deeper than the source folder, so it appears in the rows just when subfolders are
    // read.
    const std::string deep = WriteFile(photos / "sub/IMG_2.JPG", "b", kNine + 60);
    const std::string profilePath = home / "config/veltrane/veltrane.ini";
    {
        testing_support::MakeFolder(home / "config/veltrane");
        // The inner block ends this object before the file's bytes are read and before the tool
        // starts.
        sys::Profile profile(profilePath);
        // The two settings differ from what the flags below ask for: old names are kept and
        // subfolders are not read.
        ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));
        ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "RECURSIVEDIR", 0));
    }
    const std::string before = ReadFile(profilePath);
    // The configuration folder has to be named here because CliProcess otherwise points the tool
    // at one that does not exist.
    const std::vector<std::string> environment = {"TZ=UTC0", "XDG_DATA_HOME=" + home / "data",
                                                  "XDG_CONFIG_HOME=" + home / "config"};
    const CliResult asSaved = testing_support::RunCli({photos.Path()}, environment);
    // One row alone: the old name is kept, and the photo in the subfolder is missing.
    EXPECT_EQ(Lines(asSaved.out),
              std::vector<std::string>{a + "\tRENAME\t20040123-090000_IMG_1.JPG"});

    // Each flag reverses one of the saved settings, so the old name goes and the second photo
    // appears.
    const CliResult overridden =
        testing_support::RunCli({"--no-keep-name", "--recursive", photos.Path()}, environment);
    EXPECT_EQ(Lines(overridden.out),
              (std::vector<std::string>{a + "\tRENAME\t20040123-090000.JPG",
                                        deep + "\tRENAME\t20040123-090100.JPG"}));
    // A real run with an overriding flag, as a dry run would not show whether a run writes its
    // flags back into the settings.
    const CliResult run =
        testing_support::RunCli({"--run", "--no-keep-name", photos.Path()}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(profilePath), before) << "the tool never changes the window's settings";
}

// The naming choices of the window's settings are the tool's start too.
TEST_F(CliTest, TheWindowsNamingChoicesAreTheStart) {
    const std::string a = WriteFile(photos / "IMG_1.JPG", "a", kNine);
    testing_support::MakeFolder(home / "config/veltrane");
    {
        sys::Profile profile(home / "config/veltrane/veltrane.ini");
        // Day numbers with the prefix P, no suffix and two digits, which gives P20040123_01.
        ASSERT_TRUE(WriteNamingOptions(profile, {NameFormat::DayNumber, "P", "", 2}));
    }
    const std::vector<std::string> environment = {"TZ=UTC0", "XDG_DATA_HOME=" + home / "data",
                                                  "XDG_CONFIG_HOME=" + home / "config"};
    EXPECT_EQ(Lines(testing_support::RunCli({photos.Path()}, environment).out),
              std::vector<std::string>{a + "\tRENAME\tP20040123_01.JPG"});
    // --format replaces the form alone; the saved prefix P stays in front of the stamp.
    EXPECT_EQ(Lines(testing_support::RunCli({"--format", "stamp", photos.Path()}, environment).out),
              std::vector<std::string>{a + "\tRENAME\tP20040123-090000.JPG"});
}

// The text of field in a JSON row, for a text with no escapes in it.
std::string JsonField(const std::string& line, const std::string& field) {
    // The opening quote is part of the key, so a field whose value is null or a number is not
    // found and gives an empty text.
    const std::string key = "\"" + field + "\":\"";
    const std::size_t start = line.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + key.size();
    // The value runs to the next quote, which is why an escaped quote inside it would cut it
    // short.
    return line.substr(from, line.find('"', from) - from);
}

std::string NameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Two tools numbering copies into one folder at once, of other files or of one card's: a number
// one of them takes first makes the other take the next free one, never overwrite; every file is
// copied (or, of one card, found already there as the other's copy), no two share a name, each
// row shows the name its copy got, and each tool's undo takes back exactly its own copies and
// leaves the other's.
TEST_F(CliTest, TwoToolsNumberingIntoOneFolderAtOnceTakeTheNextFreeNumbers) {
    constexpr int kFiles = 40;
    for (const char* side : {"a", "b"}) {
        for (int i = 0; i < kFiles; ++i) {
            // The content names the side and the number, such as a7, so a copy can be traced to
            // its source whatever it is called. The times lie within one day, so both tools draw
            // from the same series of day numbers.
            WriteFile(photos / (std::string(side) + "/IMG_" + std::to_string(i) + ".JPG"),
                      std::string(side) + std::to_string(i), kNine + i);
        }
    }
    const struct {
        const char* name;
        const char* folders[2];  // what each tool imports
    } cases[] = {{"other files", {"a", "b"}}, {"one card", {"a", "a"}}};
    int round = 0;
    for (const auto& c : cases) {
        // The outcome depends on timing, so each case is played five times, with a new destination
        // and new data folders per round.
        for (int repeat = 0; repeat < 5; ++repeat, ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            const std::string out = home / ("out" + std::to_string(round));
            testing_support::MakeFolder(out);
            std::vector<std::string> environments[2];
            std::unique_ptr<CliProcess> tools[2];
            for (int tool = 0; tool < 2; ++tool) {
                // Each tool has a data folder of its own. That keeps their journals apart, so an
                // undo run with the same environment takes back the copies of that tool.
                environments[tool] = {
                    "TZ=UTC0", "XDG_DATA_HOME=" + home / ("data" + std::to_string(round) + "-" +
                                                          std::to_string(tool))};
                // The second tells its rows in JSON: its destinations are the names given.
                std::vector<std::string> arguments = {
                    "--run", "--format", "day-number", "--to", out, photos / c.folders[tool]};
                if (tool == 1) {
                    arguments.insert(arguments.begin(), "--json");
                }
                // Both processes are started before either is waited for; waiting inside this loop
                // would run them one after the other and there would be no contest. The pointer is
                // needed because a CliProcess cannot be copied.
                tools[tool] = std::make_unique<CliProcess>(arguments, environments[tool]);
            }
            std::map<std::string, std::string> copies[2];  // name -> the bytes of its source
            std::size_t alreadyThere[2] = {0, 0};
            for (int tool = 0; tool < 2; ++tool) {
                const CliResult result = tools[tool]->Wait();
                EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
                for (const std::string& line : Lines(result.out)) {
                    const std::size_t word = line.find("\tcopied!\t");
                    if (word != std::string::npos) {
                        // The mark with its two tabs is 9 characters long, so the new name starts
                        // 9 after it and the source path is what stands before it.
                        copies[tool][line.substr(word + 9)] = ReadFile(line.substr(0, word));
                    }
                    if (line.find("\"outcome\":\"copied\"") != std::string::npos) {
                        // The JSON row gives the destination as a path, which is cut down to the
                        // name so that both tools' copies are compared by the same key.
                        copies[tool][NameOf(JsonField(line, "destination"))] =
                            ReadFile(JsonField(line, "source"));
                    }
                    // A file found already there is marked by an equals sign, narrow or wide, in
                    // plain rows and by the action equal in JSON.
                    if (line.find("\t  =  \t") != std::string::npos ||
                        line.find("\t  ＝  \t") != std::string::npos ||
                        line.find("\"action\":\"equal\"") != std::string::npos) {
                        ++alreadyThere[tool];
                    }
                }
                // A tool that plans after the other copied some of one card finds those there.
                const bool sameFiles = std::string(c.folders[0]) == c.folders[1];
                // If one tool copied 30 files and found 10 of the card's there, the sum is still
                // 40; a file that got no row of either kind would make it smaller.
                EXPECT_EQ(copies[tool].size() + alreadyThere[tool], std::size_t{kFiles})
                    << "every file copied or already there";
                EXPECT_TRUE(sameFiles || alreadyThere[tool] == 0) << "other files are all copied";
            }
            std::set<std::string> names;
            std::set<std::string> bytesThere;
            for (const auto& entry : std::filesystem::directory_iterator(out)) {
                names.insert(entry.path().filename().string());
                bytesThere.insert(ReadFile(entry.path().string()));
            }
            // Had one copy overwritten another, the folder would hold fewer names than the rows
            // claim.
            EXPECT_EQ(names.size(), copies[0].size() + copies[1].size());
            for (int tool = 0; tool < 2; ++tool) {
                for (int i = 0; i < kFiles; ++i) {
                    // The bytes a source was written with must be found somewhere in the folder,
                    // whichever tool brought them.
                    const std::string bytes = std::string(c.folders[tool]) + std::to_string(i);
                    EXPECT_TRUE(bytesThere.contains(bytes)) << bytes << " is in the folder";
                }
            }
            for (int tool = 0; tool < 2; ++tool) {
                for (const auto& [name, bytes] : copies[tool]) {
                    EXPECT_FALSE(copies[1 - tool].contains(name)) << name << " given twice";
                    // The row must name the file that really got these bytes, even when the number
                    // first planned was taken by the other tool.
                    EXPECT_EQ(ReadFile(out + "/" + name), bytes) << name << ": its row's copy";
                }
            }
            // The first tool's undo leaves the second's copies, whole; the second's leaves none.
            for (int tool = 0; tool < 2; ++tool) {
                const CliResult undo = testing_support::RunCli({"--undo"}, environments[tool]);
                EXPECT_EQ(undo.exitCode, 0) << undo.err << undo.out;
                for (const auto& [name, bytes] : copies[tool]) {
                    EXPECT_FALSE(Exists(out + "/" + name)) << name;
                }
                for (const auto& [name, bytes] : copies[1 - tool]) {
                    // The other tool's copies are checked after the first undo alone; by the
                    // second they have been taken back already.
                    if (tool == 0) {
                        EXPECT_EQ(ReadFile(out + "/" + name), bytes) << "the other's stays";
                    }
                }
            }
            // With both undone nothing may remain, neither a copy nor a helper file.
            EXPECT_TRUE(std::filesystem::is_empty(out));
        }
    }
    for (const char* side : {"a", "b"}) {
        for (int i = 0; i < kFiles; ++i) {
            // The sources were copied, so they keep their names and contents through the runs and
            // the undos.
            EXPECT_EQ(ReadFile(photos / (std::string(side) + "/IMG_" + std::to_string(i) + ".JPG")),
                      std::string(side) + std::to_string(i));
        }
    }
}

// A camera's video holds its local clock in the header that should say UTC.
TEST_F(CliTest, VideoTimeLocalReadsAVideoHeaderAsTheCameraClock) {
    const std::string clip = testing_support::WriteVideo(photos / "MVI_1.MP4", kNine, kNine);
    // In a POSIX time zone the sign is reversed: JST-9 lies nine hours ahead of UTC.
    const std::vector<std::string> tokyo = {"TZ=JST-9", "XDG_DATA_HOME=" + home / "data"};
    const CliResult utc = testing_support::RunCli({"--time-source=capture", photos.Path()}, tokyo);
    // Read as UTC, the header's 09:00 is 18:00 in Tokyo. The row lacks the remark that marks a
    // modified time, so the time did come from the header.
    EXPECT_EQ(Lines(utc.out), std::vector<std::string>{clip + "\tRENAME\t20040123-180000.MP4"});
    const CliResult local = testing_support::RunCli(
        {"--time-source=capture", "--video-time=local", photos.Path()}, tokyo);
    EXPECT_EQ(local.exitCode, 0) << local.err;
    // Read as the camera's own clock, 09:00 is used unchanged.
    EXPECT_EQ(Lines(local.out), std::vector<std::string>{clip + "\tRENAME\t20040123-090000.MP4"});
}

// A copy run of a folder holding a pipe, a socket, a dangling link and links out of it and to a
// file of it: only the real file is copied, once; each of the others has a row and counts as
// left out, so `--run --to D S && rm -r S` does not remove what was not copied.
TEST_F(CliTest, SpecialFilesAndLinksAreLeftOutAndCounted) {
    TempFolder outside;
    TempFolder copies;
    const std::string source = photos.Path();
    WriteFile(photos / "a.jpg", "a", kNine);
    WriteFile(outside / "o.jpg", "o", kNine + 60);
    // Opening a pipe for reading blocks until someone writes to it, so a tool that treated this as
    // a photo would hang here.
    ASSERT_EQ(::mkfifo((photos / "pipe.jpg").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = photos / "sock.jpg";
    // The address holds its path in an array of fixed size; being strictly shorter leaves room for
    // the closing zero that strcpy writes.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink("nowhere.jpg", (photos / "broken.jpg").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Path().c_str(), (photos / "ld").c_str()), 0);
    // Following this link would copy a.jpg a second time under another name.
    ASSERT_EQ(::symlink("a.jpg", (photos / "lf.jpg").c_str()), 0);

    const CliResult result = Run({"--run", "--json", "--to", copies.Path(), source});
    ::close(sock);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_FALSE(lines.empty());
    // The five left out are the pipe, the socket, the dangling link, the link to a folder and the
    // link to a file.
    EXPECT_NE(lines.back().find("\"successes\":1,\"failures\":0,\"leftOut\":5"), std::string::npos)
        << lines.back();
    std::vector<std::string> copied;
    for (const auto& entry : std::filesystem::directory_iterator(copies.Path())) {
        copied.push_back(entry.path().filename().string());
    }
    // The name of o.jpg would end in 090100; it is absent because the link to its folder was not
    // followed.
    EXPECT_EQ(copied, std::vector<std::string>{"20040123-090000.jpg"});
    EXPECT_EQ(ReadFile(outside / "o.jpg"), "o");
}

// Ctrl-C from the tool's first moments (its handler is the first thing it sets) until its run
// begins ends it at once with its line and 130, having touched nothing; one that comes later
// stops the run as below. Never the signal's own death, which would print nothing.
TEST_F(CliTest, AnInterruptBeforeTheRunEndsTheToolAtOnceTouchingNothing) {
    constexpr int kFiles = 20000;  // a plan that takes a while
    for (int i = 0; i < kFiles; ++i) {
        WriteFile(photos / ("f" + std::to_string(i) + ".jpg"), "", kNine + i);
    }
    std::vector<std::string> environment = Environment();
    // Chosen because the message looked for below is in English.
    environment.push_back("LANGUAGE=en");
    int beforeTheRun = 0;
    // The trials send the signal 0, 2, 4 and up to 22 milliseconds after the handler is in place,
    // to meet the tool at different points of its planning.
    for (int delay = 0; delay < 12; ++delay) {
        SCOPED_TRACE("Ctrl-C after " + std::to_string(delay * 2) + " ms");
        CliProcess cli({"--run", photos.Path()}, environment);
        // Before the handler is set, the signal would end the process by default, and Wait would
        // report -1 instead of 130.
        cli.WaitUntilCatching(SIGINT);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay * 2));
        cli.Signal(SIGINT);
        const CliResult result = cli.Wait();
        // 130 stands for a run that was stopped; 0 is possible when the signal came after the last
        // file was done.
        ASSERT_TRUE(result.exitCode == 130 || result.exitCode == 0) << result.exitCode;
        // The message decides which kind of trial this was. Without it the run had begun, and rows
        // must have been printed.
        if (result.err.find("stopped by Ctrl-C; nothing was renamed or copied") ==
            std::string::npos) {
            ASSERT_FALSE(Lines(result.out).empty())
                << "a run that began reports its rows: " << result.err;
            break;  // the run had begun: the rest of the trials would find it done
        }
        ++beforeTheRun;
        EXPECT_EQ(result.exitCode, 130);
        EXPECT_EQ(result.out, "");
        // The first file would have got this name, and this would have been the first journal, so
        // their absence shows that neither the files nor the data folder were reached.
        EXPECT_FALSE(Exists(photos / "20040123-090000.jpg")) << "nothing renamed";
        EXPECT_FALSE(Exists(home / "data/veltrane/run-00000001.journal")) << "no run recorded";
    }
    // Without this the test would pass even if the first trial had already found the run begun and
    // checked nothing of what it is for.
    EXPECT_GT(beforeTheRun, 0) << "no Ctrl-C came before the run";
}

// Ctrl-C lets the current file finish, reports what was done, and says it was stopped.
TEST_F(CliTest, AnInterruptedRunStopsCleanlyAndCountsWhatItDid) {
    constexpr int kFiles = 20000;
    for (int i = 0; i < kFiles; ++i) {
        WriteFile(photos / ("f" + std::to_string(i) + ".jpg"), "", kNine + i);
    }
    CliProcess cli({"--run", photos.Path()}, Environment());
    // The oldest file is renamed first, so its new name shows that the run has begun. With 20000
    // files there is still work left when the signal comes.
    while (!Exists(photos / "20040123-090000.jpg")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    cli.Signal(SIGINT);
    const CliResult result = cli.Wait();
    ASSERT_EQ(result.exitCode, 130) << "the process ends by itself, and not as a success";

    int renamedOnDisk = 0;
    for (const auto& entry : std::filesystem::directory_iterator(photos.Path())) {
        // Renamed files start with 2004 and the others with f, so the folder itself says how far
        // the run got.
        renamedOnDisk += entry.path().filename().string().starts_with("2004") ? 1 : 0;
    }
    const std::vector<std::string> lines = Lines(result.out);
    // One row per file, then the line with the counts and the line saying that the run was
    // stopped.
    ASSERT_EQ(lines.size(), kFiles + 2u);
    // The rows of the files never tried say so; the last line says how many there are.
    const int notDone = kFiles - renamedOnDisk;
    // The counts must agree with the folder: with 500 files renamed on disk, this line says 500
    // and the next one 19500.
    EXPECT_EQ(lines[kFiles], "終わりました。成功 " + std::to_string(renamedOnDisk) + "個 失敗0個");
    EXPECT_EQ(lines.back(), "実行は途中で中断されました。" + std::to_string(notDone) +
                                "個のファイルは処理されていません。");
    const auto rowsSaying = [&](const std::string& word) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            // The tabs on both sides make this match the mark itself, not the same letters within
            // a name.
            return line.find("\t" + word + "\t") != std::string::npos;
        });
    };
    EXPECT_EQ(rowsSaying("not done"), notDone);
    EXPECT_EQ(rowsSaying("renamed"), renamedOnDisk);
    // No row may still show the mark of a plan; each file was either renamed or is said to be not
    // done.
    EXPECT_EQ(rowsSaying("RENAME"), 0);
}

// A Ctrl-C that comes when every file is done, while the rows are printed, changes nothing:
// the tool is blocked writing into a full pipe when the signal comes.
TEST_F(CliTest, ALateInterruptCutsNothingShort) {
    constexpr int kFiles = 3000;  // rows of well over the 64 KiB a pipe holds
    for (int i = 0; i < kFiles; ++i) {
        WriteFile(photos / ("f" + std::to_string(i) + ".jpg"), "", kNine + i);
    }
    // Nothing reads the output until Wait is called below, and that is what lets the pipe fill up.
    CliProcess cli({"--run", photos.Path()}, Environment());
    // The newest file is renamed last; the rows are printed after it.
    while (Exists(photos / ("f" + std::to_string(kFiles - 1) + ".jpg"))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Gives the tool time to go from the last rename to printing, until the pipe is full and it
    // stands still.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cli.Signal(SIGINT);
    const CliResult result = cli.Wait();
    // The signal interrupts a write, not the renaming, so the status must stay 0 and not become
    // 130.
    EXPECT_EQ(result.exitCode, 0) << "every file was done";
    const std::vector<std::string> lines = Lines(result.out);
    // One row per file and the counts: the line about a stopped run is absent, and no row was lost
    // when the write was interrupted.
    ASSERT_EQ(lines.size(), kFiles + 1u);
    EXPECT_EQ(lines.back(), "終わりました。成功 " + std::to_string(kFiles) + "個 失敗0個");
}

// A script reads the exit status: 1 when the plan left a source, or a file of one, out, in a dry
// run as in a run; a folder that holds no files leaves nothing out.
TEST_F(CliTest, TheExitStatusSaysWhetherTheSourcesWereLeftOut) {
    // A second source with a file in it, so that there is something to do in each case and the
    // status depends on the other source.
    WriteFile(photos / "good/a.jpg", "a", kNine);
    testing_support::MakeFolder(photos / "empty");
    // The same two sources are tried dry and for real, since a script may rely on the status of
    // either.
    const struct {
        const char* source;
        bool run;
        int exitCode;
    } cases[] = {
        {"missing", false, 1},
        {"missing", true, 1},
        {"empty", false, 0},
        {"empty", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + (c.run ? " run" : " dry run"));
        std::vector<std::string> arguments = {photos / c.source, photos / "good"};
        if (c.run) {
            arguments.insert(arguments.begin(), {"--run", "--no-undo"});
        }
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out << result.err;
        // The source in question has a row of its own, even the empty folder, which does not
        // change the status.
        EXPECT_NE(result.out.find(photos / c.source + "\t"), std::string::npos) << result.out;
        if (c.run) {
            ASSERT_TRUE(Exists(photos / "good/20040123-090000.jpg"));
            // Gives the photo its old name back, so that a following case starts from the same
            // folder.
            std::filesystem::rename(photos / "good/20040123-090000.jpg", photos / "good/a.jpg");
        }
    }
}

TEST_F(CliTest, JsonRunsEndWithTheCountsAsAnObject) {
    WriteFile(photos / "a.jpg", "a", kNine);
    const CliResult result = Run({"--run", "--json", photos.Path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // One row for the file and one object for the counts; nothing is printed between or after
    // them.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].find("{\"entryId\":"), 0u) << lines[0];
    // The whole line is compared, so a new key or a changed order would be noticed by this test.
    EXPECT_EQ(lines[1],
              "{\"successes\":1,\"failures\":0,\"leftOut\":0,\"aborted\":false,\"notDone\":0,"
              "\"summary\":\"終わりました。成功 1個 失敗0個\"}");
}

// Copies killed again and again at every stage: after each kill the destination holds only
// whole copies under their final names, and no temporary of any kind; the run after the last
// kill finishes the work.
TEST_F(CliTest, KilledCopiesLeaveNothingBehind) {
    constexpr int kFiles = 6;
    // 12 MiB per file, so that copying takes long enough for a kill to land in the middle of it.
    constexpr std::size_t kSize = 12 << 20;
    for (int i = 0; i < kFiles; ++i) {
        // Each file is filled with a letter of its own, so no two are equal, and dated one second
        // after the one before.
        WriteFile(photos / ("IMG_" + std::to_string(i) + ".JPG"), std::string(kSize, 'a' + i),
                  kNine + i);
    }
    const std::string out = home / "out";
    testing_support::MakeFolder(out);
    const std::vector<std::string> arguments = {"--run", "--to", out, photos.Path()};

    int strays = 0;
    int partial = 0;
    for (int kill = 0; kill < 24; ++kill) {
        CliProcess cli(arguments, Environment());
        // The delays run over 3 to 62 milliseconds and do not repeat within the 24 rounds: 3, 10,
        // 17 and so on, starting over at 6 in the tenth.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + (kill * 7) % 60));
        cli.Signal(SIGKILL);
        // Reaps the killed process, so the folder is no longer changing when it is listed.
        cli.Wait();
        int whole = 0;
        for (const auto& entry : std::filesystem::directory_iterator(out)) {
            const std::string name = entry.path().filename().string();
            // The six names end their stamps in 090000 to 090005; anything else in the folder,
            // hidden files included, counts as a stray.
            if (!name.starts_with("20040123-09000") || !name.ends_with(".JPG")) {
                ++strays;
            } else if (entry.file_size() != kSize) {
                // A right name with a wrong size would mean that the name was given before the
                // bytes were complete.
                ++partial;
            } else {
                ++whole;
            }
        }
        // Without a fresh folder the remaining rounds would find nothing to copy and the kills
        // would test nothing.
        if (whole == kFiles) {  // all done before the kill: start again
            std::filesystem::remove_all(out);
            testing_support::MakeFolder(out);
        }
    }
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(partial, 0);

    // The destination may hold copies from the last killed run, which this one must accept and
    // complete.
    const CliResult last = Run(arguments);
    EXPECT_EQ(last.exitCode, 0) << last.out;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        EXPECT_EQ(entry.file_size(), kSize) << entry.path();
        ++files;
    }
    // Exactly six: a copy that was already there has not been made a second time under another
    // name.
    EXPECT_EQ(files, kFiles);
}

}  // namespace

namespace {

TEST_F(CliTest, ADestinationChosenInARunIsOfferedAgain) {
    WriteFile(photos / "a.jpg", "a", kNine);
    testing_support::MakeFolder(home / "out");
    ASSERT_EQ(Run({"--run", "--to", home / "out", photos.Path()}).exitCode, 0);
    // The table records the destination itself and, in a second row, which source folder it was
    // chosen for.
    EXPECT_EQ(ReadFile(home / "data/veltrane/veltrane.csv"),
              "\r\n\"DestDir\",\"" + home / "out" + "\"\r\n\"DirMap\",\"" + photos.Path() +
                  "\",\"" + home / "out" + "\"\r\n");

    WriteFile(photos / "b.jpg", "b", kNine + 1);
    // No destination is given here. The mark *COPY* for the new photo shows that it came from the
    // table, and the first photo is recognised as copied already.
    const CliResult again = Run({photos.Path()});
    EXPECT_EQ(Lines(again.out),
              (std::vector<std::string>{photos / "a.jpg\t  ＝  \t20040123-090000.jpg",
                                        photos / "b.jpg\t*COPY*\t20040123-090001.jpg"}));

    // Choosing in place replaces the remembered destination for this folder, so both photos are
    // now renamed where they are.
    const CliResult inPlace = Run({"--run", "--in-place", photos.Path()});
    EXPECT_EQ(Lines(inPlace.out).back(), "終わりました。成功 2個 失敗0個");
    EXPECT_TRUE(Exists(photos / "20040123-090001.jpg"));
    const CliResult afterwards = Run({photos.Path()});
    EXPECT_NE(afterwards.out.find("\t  ＝  \t"), std::string::npos) << afterwards.out;
    // Had the old destination still counted, the plan would speak of copies again.
    EXPECT_EQ(afterwards.out.find("*COPY*"), std::string::npos) << "in place is remembered";
}

TEST_F(CliTest, EverySpellingOfAFolderIsRememberedAsOne) {
    WriteFile(photos / "a.jpg", "a", kNine);
    WriteFile(photos / "b.jpg", "b", kNine + 1);
    WriteFile(photos / "c.jpg", "c", kNine + 2);
    const std::string table = home / "data/veltrane/veltrane.csv";
    // The expected table names the folder without any addition, both as the source and as its
    // destination.
    const std::string remembered = "\r\n\"DestDir\",\"" + photos.Path() + "\"\r\n\"DirMap\",\"" +
                                   photos.Path() + "\",\"" + photos.Path() + "\"\r\n";
    // Each spelling renames one more file in place: a key that differed from the destination
    // would make the folder a copy target of its own.
    const std::vector<std::pair<std::string, const char*>> spellings = {
        {photos.Path() + "/", "20040123-090000.jpg"},
        {photos.Path() + "/.", "20040123-090001.jpg"},
        {photos.Path() + "/sub/..", "20040123-090002.jpg"}};
    for (const auto& [spelling, renamed] : spellings) {
        SCOPED_TRACE(spelling);
        const CliResult result = Run({"--run", "--in-place", spelling});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out.find("copied!"), std::string::npos) << result.out;
        EXPECT_TRUE(Exists(photos / renamed));
        // The table is compared after each spelling, as a second row for the same folder could
        // appear at any of them.
        EXPECT_EQ(ReadFile(table), remembered);
    }
    EXPECT_FALSE(Exists(photos / "a.jpg") || Exists(photos / "b.jpg") || Exists(photos / "c.jpg"));
}

TEST_F(CliTest, ToAFolderThatDoesNotExistIsRefusedAndNotRemembered) {
    WriteFile(photos / "a.jpg", "a", kNine);
    const CliResult result = RunInEnglish({"--run", "--to", home / "typo", photos.Path()});
    // Status 2, as for other mistakes on the command line, and not the 1 of a run that left
    // something out.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("no such folder: " + home / "typo"), std::string::npos);
    EXPECT_TRUE(Exists(photos / "a.jpg"));
    // The data folder itself is absent, so the refusal came before the table or a journal was
    // written.
    EXPECT_FALSE(Exists(home / "data"));
}

TEST_F(CliTest, ADryRunWritesNothing) {
    WriteFile(photos / "a.jpg", "a", kNine);
    testing_support::MakeFolder(home / "out");
    // Tried first with the table in its usual place and then with one named by --table, because
    // each could be created on its own.
    EXPECT_EQ(Run({"--to", home / "out", photos.Path()}).exitCode, 0);
    EXPECT_FALSE(Exists(home / "data")) << "not even the table's folder";
    EXPECT_EQ(Run({"--table", home / "t.csv", photos.Path()}).exitCode, 0);
    EXPECT_FALSE(Exists(home / "t.csv"));

    // Nor is a table that exists rewritten, even when --to chooses another destination.
    const std::string table = WriteFile(home / "t.csv", "\r\n\"DestDir\",\"/old\"\r\n", kNine);
    EXPECT_EQ(Run({"--table", table, "--to", home / "out", photos.Path()}).exitCode, 0);
    EXPECT_EQ(ReadFile(table), "\r\n\"DestDir\",\"/old\"\r\n");
    // The time shows what the contents cannot: a table rewritten with the same bytes would have a
    // new one.
    EXPECT_EQ(testing_support::ModifiedTime(table), kNine);
}

TEST_F(CliTest, ATableThatCannotBeUsedIsReportedAndTheRunGoesOn) {
    WriteFile(photos / "a.jpg", "a", kNine);
    // Refusing the table is no reason to stop here: the photo is renamed in place, and the status
    // stays 0.
    const CliResult result = RunInEnglish({"--run", "--table", home / "t.txt", photos.Path()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.err.find("cannot use the table"), std::string::npos);
    EXPECT_TRUE(Exists(photos / "20040123-090000.jpg"));
    // The refused table must not be created either.
    EXPECT_FALSE(Exists(home / "t.txt"));
    EXPECT_EQ(Run({"--to", home / "x", "--in-place", photos.Path()}).exitCode, 2);
}

}  // namespace

namespace {

// A script runs `veltrane-cli --run --to D S && rm -r S`: exit 0 must mean every file of S is
// safe, and a run that could not be taken back must not start unless asked to.
TEST_F(CliTest, ExitZeroOnlyWhenNoFileWasLeftOutAndTheRunCanBeTakenBack) {
    const std::string a = WriteFile(photos / "IMG_1.JPG", "a", kNine);
    const std::string renamed = photos / "20040123-090000.JPG";
    // A plain file stands where the data folder should be, so no folder for a journal can be made
    // beneath it.
    const std::string blocked = WriteFile(home / "not-a-folder", "x");
    const std::vector<std::string> noData = {"TZ=UTC0", "XDG_DATA_HOME=" + blocked};

    const CliResult refused = testing_support::RunCli({"--run", photos.Path()}, noData);
    EXPECT_EQ(refused.exitCode, 1);
    // The reason takes one line; the pointer to the help that follows a usage error is not wanted
    // here.
    EXPECT_EQ(Lines(refused.err).size(), 1u) << refused.err;
    EXPECT_TRUE(Exists(a) && !Exists(renamed)) << "nothing touched";

    // The same call with --no-undo gives up the journal openly, and then the unusable data folder
    // no longer stands in the way.
    const CliResult asked = testing_support::RunCli({"--run", "--no-undo", photos.Path()}, noData);
    EXPECT_EQ(asked.exitCode, 0) << asked.err;
    EXPECT_TRUE(Exists(renamed));

    // A pipe is no file to rename: its row is a message, and the run counts it left out.
    ASSERT_EQ(::mkfifo((photos / "pipe.JPG").c_str(), 0600), 0);
    const std::string b = WriteFile(photos / "IMG_2.JPG", "b", kNine + 60);
    // The ordinary data folder is used again, so the status of 1 can come from the pipe alone.
    const CliResult leftOut = Run({"--run", "--json", b, photos / "pipe.JPG"});
    EXPECT_EQ(leftOut.exitCode, 1) << leftOut.out;
    EXPECT_NE(leftOut.out.find("\"leftOut\":1"), std::string::npos) << leftOut.out;
    // The photo named beside the pipe is still renamed: leaving one source out does not hold up
    // the others.
    EXPECT_TRUE(Exists(photos / "20040123-090100.JPG"));
}

}  // namespace
