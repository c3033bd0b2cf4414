// Names planned in one pass: shots of one second, photos with their sidecars and RAW+JPEG pairs,
// planned on real folders and then carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "plan/ShotUnits.h"
#include "progress/SilentProgress.h"
#include "run/Execute.h"
#include "sys/PathSyntax.h"
#include "tests/support/ScopedPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// The time most files of the cases get, so that they compete for one name.
constexpr std::int64_t kNine = 1074848400;  // 2004-01-23 09:00:00 UTC
// An hour later, mostly for sidecars: a name with this time shows that a file was not joined to
// its photo.
constexpr std::int64_t kTen = kNine + 3600;
// The stamp of kNine in UTC, called X in the titles of the cases. It is right only because the
// tests set the time zone to UTC; in another zone the hour, and perhaps the day, would differ.
const std::string kX = "20040123-090000";
const std::string kX10 = "20040123-100000";
constexpr std::int64_t kNextDay = kNine + 86400;
const std::string kDay = "20040123_";
// An extension long enough that a prefix and suffix of 64 bytes leave room for X and not X_a.
const std::string kLongExtension = "." + std::string(110, 'e');
// Prefix, stamp, suffix and extension come to 64 + 15 + 64 + 111 = 254 bytes, which fits into 255.
// With "_a" it is 256, so the first file gets a name and the next ones none.
const std::string kLongPrefix(64, 'P');
const std::string kLongSuffix(64, 'S');
#ifdef _WIN32
// The programs' code page is UTF-8 there, where 表 has no byte of '\'.
const std::string kHyou = "IMG_" + testing_support::Utf8(u8"表");
#else
// Here the raw Shift-JIS bytes are used, so the name ends in 0x5C. The photo and its sidecar must
// still be found to share a base name, and nothing may be split at that byte.
const std::string kHyou = std::string("IMG_") + testing_support::kHyouShiftJis;
#endif

// A file made for a case: its path below the test's folder holds that path as its bytes, so that
// files of one second never look alike to the "already there" rule, unless like is given.
struct MadeFile {
    std::string path;
    // Files made without a time share one second, which is what makes their names clash.
    std::int64_t time = kNine;
    // Gives the path whose text is written as the bytes. The time is not taken over from that
    // file: a row that wants another one sets it, as the copy dated kTen does.
    std::string like{};  // when given: a copy of this other file (same bytes and time)
};

// One set of files, the options for planning them and the names expected. Most rows fill the
// fields by position, so a new field belongs at the end: in the middle it would shift the values
// of the rows that are there.
struct PlanCase {
    const char* what;
    std::vector<MadeFile> files;  // sources lie in "in/"; "out/" is the copy destination
    std::map<std::string, std::string> expected;  // source -> new path; a source absent: no entry
    // Copies go to "out/", where a photo may already lie. When "bb.jpg" is there as X, it gets no
    // entry; X is taken all the same, so "a.jpg" becomes X_a and "c.jpg" X_b.
    bool copy = false;
    // Joins a photo with its RAW file, its sidecars and the video of a Live Photo. A photo at
    // 09:00:01 with a video at 09:00:00 gives both 090001, the photo's time. A video two seconds
    // from its photo still follows it, one three seconds away goes by its own time.
    bool pairs = true;
    // The old name that is kept is the photo's for the whole unit: "IMG_1.JPG.xmp" becomes X,
    // "_IMG_1" and ".JPG.xmp", so it still ends like the sidecar of "IMG_1.JPG".
    bool keepName = false;
    // Numbered forms go on after the highest number of their key. With 0002 and 0005 of the 23rd
    // in "out/" the next files get 0006 and 0007: the gap at 3 stays, and the 0009 of the 24th and
    // the month's 00007 do not count.
    NameFormat format = NameFormat::Stamp;
    std::string prefix{};
    // Stands before the letters that part files of one second: with "P" and "S" the second file is
    // P, X, "S_a" and not P, X, "_aS".
    std::string suffix{};
    // 0 takes the width of the form. With 2 chosen and 99 the highest there, the next number is
    // written as 100.
    int digits = 0;
    bool longPaths = false;  // its paths are longer than Windows takes: only where they fit
    // The date folder is made below the file's own folder unless the file already lies in it:
    // "in/2004/01/IMG_1.jpg" stays in that folder, while "in/2003/IMG_2.jpg" goes to
    // "in/2003/2004/01/". Numbers and letter suffixes count within the date folder.
    DateFolders folders = DateFolders::None;
    // Numbers count for each rest of the name by itself. With "{name}-{n:2}" and "a-07.png" in the
    // folder, "a.jpg" gets "a-08" while "b.jpg" starts at "b-01".
    std::string namePattern{};    // the tool's --name, when given
    // A step whose fields are empty is left out: "{camera}/{yyyy}" without a known camera gives
    // just "2004".
    std::string folderPattern{};  // the tool's --folders PATTERN, when given
};

// GoogleTest finds this function through the type of its argument and prints the title of a
// failing case with it, instead of the bytes of the struct.
void PrintTo(const PlanCase& planCase, std::ostream* out) {
    *out << planCase.what;
}

std::string In(const std::string& name) {
    return "in/" + name;
}

// What a file holds is the path it was made under, so after the run its bytes tell which source
// ended up at a destination. A file made like another holds that file's path.
std::string Bytes(const MadeFile& file) {
    return file.like.empty() ? file.path : file.like;
}

// A source missing from the expected names gets no entry, for one of several reasons: its name
// already fits, its photo is already at the destination, or no name within 255 bytes is left for
// it.
const std::vector<PlanCase>& Cases() {
    // The rows follow one rule for clashes. A form without a number tries X, then X_a, X_b and so
    // on, and skips names that lie on disk or are planned already, ignoring letter case: "a.jpg"
    // and "b.JPG" of one second become X.jpg and X_a.JPG. A unit moves on as a whole: if only
    // X.NEF is taken, both IMG_1.JPG and IMG_1.NEF go to X_a. A JPEG of 10:00 with a RAW file of
    // 09:00 takes the earlier time for both.
    static const std::vector<PlanCase> cases = {
        {"five shots of one second take X, X_a .. X_d",
         {{In("a.jpg")}, {In("b.jpg")}, {In("c.jpg")}, {In("d.jpg")}, {In("e.jpg")}},
         {{In("a.jpg"), In(kX + ".jpg")},
          {In("b.jpg"), In(kX + "_a.jpg")},
          {In("c.jpg"), In(kX + "_b.jpg")},
          {In("d.jpg"), In(kX + "_c.jpg")},
          {In("e.jpg"), In(kX + "_d.jpg")}}},
        {"a name taken on disk is skipped; the file there keeps its name",
         {{In("a.jpg")}, {In("b.jpg")}, {In(kX + "_a.jpg"), kNine - 60}},
         {{In("a.jpg"), In(kX + ".jpg")}, {In("b.jpg"), In(kX + "_b.jpg")}}},
        {"names differing in letter case only count as one",
         {{In("a.jpg")}, {In("b.JPG")}},
         {{In("a.jpg"), In(kX + ".jpg")}, {In("b.JPG"), In(kX + "_a.JPG")}}},
        {"a copy already there is left alone while the others of its second move on",
         {{In("a.jpg")},
          {In("bb.jpg")},
          {In("c.jpg")},
          {"out/" + kX + ".jpg", kNine, In("bb.jpg")}},
         {{In("a.jpg"), "out/" + kX + "_a.jpg"}, {In("c.jpg"), "out/" + kX + "_b.jpg"}},
         true},
        {"of look-alike photos (one time, one size) only the one already there is left alone",
         {{In("a.jpg")}, {In("b.jpg")}, {In("c.jpg")}, {"out/" + kX + ".jpg", kNine, In("b.jpg")}},
         {{In("a.jpg"), "out/" + kX + "_a.jpg"}, {In("c.jpg"), "out/" + kX + "_b.jpg"}},
         true},
        {"a look-alike of a date-named file moves on to the next name",
         {{In(kX + ".jpg")}, {In("abcdefghijklmno.jpg")}},
         {{In("abcdefghijklmno.jpg"), In(kX + "_a.jpg")}}},
        {"a sidecar with a later time follows its photo",
         {{In("IMG_1.JPG")}, {In("IMG_1.xmp"), kTen}},
         {{In("IMG_1.JPG"), In(kX + ".JPG")}, {In("IMG_1.xmp"), In(kX + ".xmp")}}},
        {"sidecars in capitals, and one named after the photo's whole name",
         {{In("IMG_1.JPG"), kTen},
          {In("IMG_1.XMP")},
          {In("IMG_1.THM")},
          {In("IMG_1.AAE")},
          {In("IMG_1.JPG.xmp")}},
         {{In("IMG_1.JPG"), In(kX10 + ".JPG")},
          {In("IMG_1.XMP"), In(kX10 + ".XMP")},
          {In("IMG_1.THM"), In(kX10 + ".THM")},
          {In("IMG_1.AAE"), In(kX10 + ".AAE")},
          {In("IMG_1.JPG.xmp"), In(kX10 + ".JPG.xmp")}}},
        {"a RAW+JPEG pair takes the earlier of its times",
         {{In("IMG_1.JPG"), kTen}, {In("IMG_1.cr2"), kNine}},
         {{In("IMG_1.JPG"), In(kX + ".JPG")}, {In("IMG_1.cr2"), In(kX + ".cr2")}}},
        {"a pair moves to X_a together when one of its names is taken",
         {{In("IMG_1.JPG")}, {In("IMG_1.NEF")}, {In(kX + ".NEF"), kNine - 60}},
         {{In("IMG_1.JPG"), In(kX + "_a.JPG")}, {In("IMG_1.NEF"), In(kX + "_a.NEF")}}},
        {"two pairs of one second",
         {{In("A.JPG")}, {In("A.ARW")}, {In("B.JPG")}, {In("B.ARW")}, {In("B.xmp"), kTen}},
         {{In("A.JPG"), In(kX + ".JPG")},
          {In("A.ARW"), In(kX + ".ARW")},
          {In("B.JPG"), In(kX + "_a.JPG")},
          {In("B.ARW"), In(kX + "_a.ARW")},
          {In("B.xmp"), In(kX + "_a.xmp")}}},
        {"the old name kept is the photo's",
         {{In("IMG_1.JPG")}, {In("IMG_1.JPG.xmp"), kTen}, {In("IMG_1.DNG"), kTen}},
         {{In("IMG_1.JPG"), In(kX + "_IMG_1.JPG")},
          {In("IMG_1.JPG.xmp"), In(kX + "_IMG_1.JPG.xmp")},
          {In("IMG_1.DNG"), In(kX + "_IMG_1.DNG")}},
         false,
         true,
         true},
        {"a unit already named stays as it is", {{In(kX + ".JPG")}, {In(kX + ".xmp"), kTen}}, {}},
        {"two photos of one base name that are not RAW leave the sidecar alone",
         {{In("IMG_1.JPG")}, {In("IMG_1.PNG")}, {In("IMG_1.xmp"), kTen}},
         {{In("IMG_1.JPG"), In(kX + ".JPG")},
          {In("IMG_1.PNG"), In(kX + ".PNG")},
          {In("IMG_1.xmp"), In(kX10 + ".xmp")}}},
        {"a photo whose name ends in a double-byte character with a separator's byte",
         {{In(kHyou + ".JPG")}, {In(kHyou + ".xmp"), kTen}},
         {{In(kHyou + ".JPG"), In(kX + ".JPG")}, {In(kHyou + ".xmp"), In(kX + ".xmp")}}},
        {"a sidecar without a photo goes by its own time",
         {{In("IMG_9.xmp"), kTen}},
         {{In("IMG_9.xmp"), In(kX10 + ".xmp")}}},
        {"in the copy mode the unit goes to the destination whole",
         {{In("IMG_1.JPG")}, {In("IMG_1.xmp"), kTen}, {"out/" + kX + ".xmp", kNine - 60}},
         {{In("IMG_1.JPG"), "out/" + kX + "_a.JPG"}, {In("IMG_1.xmp"), "out/" + kX + "_a.xmp"}},
         true},
        {"a Live Photo's video a second before its photo takes the photo's name",
         {{In("IMG_0001.HEIC"), kNine + 1}, {In("IMG_0001.MOV")}, {In("IMG_0001.AAE"), kTen}},
         {{In("IMG_0001.HEIC"), In("20040123-090001.HEIC")},
          {In("IMG_0001.MOV"), In("20040123-090001.MOV")},
          {In("IMG_0001.AAE"), In("20040123-090001.AAE")}}},
        {"a Live Photo moves on to X_a whole",
         {{In("IMG_0002.JPG")}, {In("IMG_0002.mov"), kNine + 2}, {In(kX + ".mov"), kNine - 60}},
         {{In("IMG_0002.JPG"), In(kX + "_a.JPG")}, {In("IMG_0002.mov"), In(kX + "_a.mov")}}},
        {"a video of the photo's base name made long after it goes by its own time",
         {{In("IMG_0003.HEIC")}, {In("IMG_0003.MOV"), kNine + 3}, {In("IMG_0003.xmp"), kTen}},
         {{In("IMG_0003.HEIC"), In(kX + ".HEIC")},
          {In("IMG_0003.MOV"), In("20040123-090003.MOV")},
          {In("IMG_0003.xmp"), In(kX + ".xmp")}}},
        {"without pairs a Live Photo's files go by their own times",
         {{In("IMG_0004.HEIC"), kNine + 1}, {In("IMG_0004.MOV")}},
         {{In("IMG_0004.HEIC"), In("20040123-090001.HEIC")}, {In("IMG_0004.MOV"), In(kX + ".MOV")}},
         false,
         false},
        {"without pairs every file goes by its own time",
         {{In("IMG_1.JPG")}, {In("IMG_1.xmp"), kTen}, {In("IMG_1.CR2"), kTen}},
         {{In("IMG_1.JPG"), In(kX + ".JPG")},
          {In("IMG_1.xmp"), In(kX10 + ".xmp")},
          {In("IMG_1.CR2"), In(kX10 + ".CR2")}},
         false,
         false},
        {"numbers per day, in time order, a day of its own counting from 1",
         {{In("b.jpg"), kNine + 5}, {In("a.jpg")}, {In("c.jpg"), kTen}, {In("d.jpg"), kNextDay}},
         {{In("a.jpg"), In(kDay + "0001.jpg")},
          {In("b.jpg"), In(kDay + "0002.jpg")},
          {In("c.jpg"), In(kDay + "0003.jpg")},
          {In("d.jpg"), In("20040124_0001.jpg")}},
         false,
         true,
         false,
         NameFormat::DayNumber},
        {"numbers continue after the highest of the day there; a gap is not filled",
         {{In("a.jpg")},
          {In("b.jpg")},
          {"out/" + kDay + "0002.jpg", kNine - 60},
          {"out/" + kDay + "0005_IMG_9.JPG.xmp", kNine - 60},
          {"out/20040124_0009.jpg", kNine - 60},
          {"out/200401_00007.jpg", kNine - 60}},
         {{In("a.jpg"), "out/" + kDay + "0006.jpg"}, {In("b.jpg"), "out/" + kDay + "0007.jpg"}},
         true,
         true,
         false,
         NameFormat::DayNumber},
        {"numbers per month, five digits, the old name kept after the number",
         {{In("IMG_1.jpg")},
          {In("IMG_2.jpg"), kNextDay},
          {In("x/" + kDay + "0001.jpg"), kNine + 1}},
         {{In("IMG_1.jpg"), "out/200401_00001_IMG_1.jpg"},
          {In("x/" + kDay + "0001.jpg"), "out/200401_00002_" + kDay + "0001.jpg"},
          {In("IMG_2.jpg"), "out/200401_00003_IMG_2.jpg"}},
         true,
         true,
         true,
         NameFormat::MonthNumber},
        {"numbers of the folder alone, after its highest, the day names not read as numbers",
         {{In("a.jpg")},
          {In("b.jpg"), kNextDay},
          {"out/000003.jpg", kNine - 60},
          {"out/" + kDay + "0009.jpg", kNine - 60}},
         {{In("a.jpg"), "out/000004.jpg"}, {In("b.jpg"), "out/000005.jpg"}},
         true,
         true,
         false,
         NameFormat::Number},
        {"a number that needs more digits than chosen takes them",
         {{In("a.jpg")}, {"out/" + kDay + "99.jpg", kNine - 60}},
         {{In("a.jpg"), "out/" + kDay + "100.jpg"}},
         true,
         true,
         false,
         NameFormat::DayNumber,
         "",
         "",
         2},
        {"a unit takes one number; its sidecar the photo's",
         {{In("IMG_1.JPG")}, {In("IMG_1.CR2")}, {In("IMG_1.xmp"), kTen}, {In("c.jpg"), kNine + 1}},
         {{In("IMG_1.JPG"), In(kDay + "0001.JPG")},
          {In("IMG_1.CR2"), In(kDay + "0001.CR2")},
          {In("IMG_1.xmp"), In(kDay + "0001.xmp")},
          {In("c.jpg"), In(kDay + "0002.jpg")}},
         false,
         true,
         false,
         NameFormat::DayNumber},
        {"a file named by its own day keeps its name; one named by another day is renumbered",
         {{In(kDay + "0001.jpg")}, {In("20040122_0004.jpg"), kNine + 1}, {In("c.jpg"), kNine + 2}},
         {{In("20040122_0004.jpg"), In(kDay + "0002.jpg")}, {In("c.jpg"), In(kDay + "0003.jpg")}},
         false,
         true,
         false,
         NameFormat::DayNumber},
        {"prefix and suffix around the stamp and the old name",
         {{In("IMG_1.jpg")}, {In("IMG_2.jpg")}},
         {{In("IMG_1.jpg"), In("trip-" + kX + "_IMG_1-x.jpg")},
          {In("IMG_2.jpg"), In("trip-" + kX + "_IMG_2-x.jpg")}},
         false,
         true,
         true,
         NameFormat::Stamp,
         "trip-",
         "-x"},
        {"the letter suffix of a stamp comes after the user's suffix",
         {{In("a.jpg")}, {In("b.jpg")}},
         {{In("a.jpg"), "out/P" + kX + "S.jpg"}, {In("b.jpg"), "out/P" + kX + "S_a.jpg"}},
         true,
         true,
         false,
         NameFormat::Stamp,
         "P",
         "S"},
        {"no date: the old name with prefix and suffix; one that has them already stays",
         {{In("IMG_1.jpg")}, {In("trip IMG_2 (1).jpg")}, {In("IMG_3.jpg")}},
         {{In("IMG_1.jpg"), In("trip IMG_1 (1).jpg")}, {In("IMG_3.jpg"), In("trip IMG_3 (1).jpg")}},
         false,
         true,
         true,
         NameFormat::Keep,
         "trip ",
         " (1)"},
        {"a photo there already under another name and time is not copied; one of its size is",
         {{In("a.jpg")}, {In("b.jpg")}, {"out/IMG_0001.JPG", kTen, In("a.jpg")}},
         {{In("b.jpg"), "out/" + kX + ".jpg"}},
         true},
        {"another photo of the source's size and time under another name is no copy of it",
         {{In("abc.jpg")}, {"out/ab.jpg", kNine}},
         {{In("abc.jpg"), "out/" + kX + ".jpg"}},
         true},
        {"the same photo in two folders of a card is copied once",
         {{In("a.jpg")}, {In("x/a.jpg"), kTen, In("a.jpg")}, {In("y/c.jpg"), kTen}},
         {{In("a.jpg"), "out/" + kDay + "0001.jpg"}, {In("y/c.jpg"), "out/" + kDay + "0002.jpg"}},
         true,
         true,
         false,
         NameFormat::DayNumber},
        {"a name no suffix can make within 255 bytes is left out",
         {{In("a" + kLongExtension)}, {In("b" + kLongExtension)}, {In("c" + kLongExtension)}},
         {{In("a" + kLongExtension), In(kLongPrefix + kX + kLongSuffix + kLongExtension)}},
         false,
         true,
         false,
         NameFormat::Stamp,
         kLongPrefix,
         kLongSuffix,
         0,
         true},
        {"year folders in place: one second's shots share the folder and its suffixes",
         {{In("a.jpg")}, {In("b.jpg")}},
         {{In("a.jpg"), In("2004/" + kX + ".jpg")}, {In("b.jpg"), In("2004/" + kX + "_a.jpg")}},
         false,
         true,
         false,
         NameFormat::Stamp,
         "",
         "",
         0,
         false,
         DateFolders::Year},
        {"year/month folders of copies hold a unit whole",
         {{In("IMG_1.JPG")}, {In("IMG_1.xmp"), kTen}, {In("c.jpg"), kNextDay}},
         {{In("IMG_1.JPG"), "out/2004/01/" + kX + ".JPG"},
          {In("IMG_1.xmp"), "out/2004/01/" + kX + ".xmp"},
          {In("c.jpg"), "out/2004/01/20040124-090000.jpg"}},
         true,
         true,
         false,
         NameFormat::Stamp,
         "",
         "",
         0,
         false,
         DateFolders::YearMonth},
        {"year/month/day folders in place count numbers per folder",
         {{In("a.jpg")}, {In("b.jpg"), kNextDay}, {In("c.jpg"), kNextDay + 1}},
         {{In("a.jpg"), In("2004/01/23/000001.jpg")},
          {In("b.jpg"), In("2004/01/24/000001.jpg")},
          {In("c.jpg"), In("2004/01/24/000002.jpg")}},
         false,
         true,
         false,
         NameFormat::Number,
         "",
         "",
         0,
         false,
         DateFolders::YearMonthDay},
        {"date folders of copies go on after the folder's highest number, not the destination's",
         {{In("a.jpg")},
          {In("b.jpg")},
          {"out/2004-01-23/" + kDay + "0007.jpg", kTen},
          {"out/" + kDay + "0009.jpg", kTen}},
         {{In("a.jpg"), "out/2004-01-23/" + kDay + "0008.jpg"},
          {In("b.jpg"), "out/2004-01-23/" + kDay + "0009.jpg"}},
         true,
         true,
         false,
         NameFormat::DayNumber,
         "",
         "",
         0,
         false,
         DateFolders::Date},
        {"a file in place already in its date folder is not moved into another below it",
         {{In("2004/01/IMG_1.jpg")},
          {In("2004/01/" + kX + ".jpg"), kNine, In("x.jpg")},
          {In("2003/IMG_2.jpg")}},
         {{In("2004/01/IMG_1.jpg"), In("2004/01/" + kX + "_a.jpg")},
          {In("2003/IMG_2.jpg"), In("2003/2004/01/" + kX + ".jpg")}},
         false,
         true,
         false,
         NameFormat::Stamp,
         "",
         "",
         0,
         false,
         DateFolders::YearMonth},
        {.what = "a pattern's numbers count per day in time order, one to a unit",
         .files = {{In("a.jpg")},
                   {In("IMG_1.JPG"), kNine + 5},
                   {In("IMG_1.CR2"), kNine + 5},
                   {In("c.jpg"), kNextDay}},
         .expected = {{In("a.jpg"), In(kDay + "0001.jpg")},
                      {In("IMG_1.JPG"), In(kDay + "0002.JPG")},
                      {In("IMG_1.CR2"), In(kDay + "0002.CR2")},
                      {In("c.jpg"), In("20040124_0001.jpg")}},
         .namePattern = "{yyyy}{mm}{dd}_{n:4}"},
        {.what = "a pattern's numbers go on after the highest of their shape, not another's",
         .files = {{In("a.jpg")},
                   {In("b.jpg")},
                   {"out/" + kDay + "0005.jpg", kNine - 60},
                   {"out/x" + kDay + "0009.jpg", kNine - 60},
                   {"out/" + kDay + "0008-old.jpg", kNine - 60},
                   {"out/20040124_0011.jpg", kNine - 60}},
         .expected = {{In("a.jpg"), "out/" + kDay + "0006.jpg"},
                      {In("b.jpg"), "out/" + kDay + "0007.jpg"}},
         .copy = true,
         .namePattern = "{yyyy}{mm}{dd}_{n:4}"},
        {.what = "a burst of one second counts in shot order with a number before the time",
         .files = {{In("a.jpg")}, {In("b.jpg")}, {In("c.jpg")}},
         .expected = {{In("a.jpg"), In("001_090000.jpg")},
                      {In("b.jpg"), In("002_090000.jpg")},
                      {In("c.jpg"), In("003_090000.jpg")}},
         .namePattern = "{n:3}_{HH}{MM}{SS}"},
        {.what = "a burst of a pattern without a number takes letter suffixes",
         .files = {{In("a.jpg")}, {In("b.jpg")}, {In("c.jpg")}},
         .expected = {{In("a.jpg"), "out/2004-01-23 09.00.00.jpg"},
                      {In("b.jpg"), "out/2004-01-23 09.00.00_a.jpg"},
                      {In("c.jpg"), "out/2004-01-23 09.00.00_b.jpg"}},
         .copy = true,
         .namePattern = "{yyyy}-{mm}-{dd} {HH}.{MM}.{SS}"},
        {.what = "{name} keeps the old name, and the sidecar follows its photo",
         .files = {{In("IMG_1.JPG")}, {In("IMG_1.JPG.xmp"), kTen}},
         .expected = {{In("IMG_1.JPG"), In(kDay + "IMG_1.JPG")},
                      {In("IMG_1.JPG.xmp"), In(kDay + "IMG_1.JPG.xmp")}},
         .namePattern = "{yyyy}{mm}{dd}_{name}"},
        {.what = "numbers count per the rest of the name: each old name its own",
         .files = {{In("a.jpg")}, {In("b.jpg"), kTen}, {In("a-07.png"), kNine - 60}},
         .expected = {{In("a.jpg"), In("a-08.jpg")}, {In("b.jpg"), In("b-01.jpg")}},
         .namePattern = "{name}-{n:2}"},
        {.what = "a number that needs more digits than its width takes them",
         .files = {{In("a.jpg")}, {In("b.jpg")}, {In("9.png"), kNine - 60}},
         .expected = {{In("a.jpg"), In("10.jpg")}, {In("b.jpg"), In("11.jpg")}},
         .namePattern = "{n}"},
        {.what = "{camera} gives nothing without capture times",
         .files = {{In("a.jpg")}},
         .expected = {{In("a.jpg"), In("2004_1.jpg")}},
         .namePattern = "{camera}{yyyy}_{n}"},
        {.what = "a folder pattern of copies holds a unit whole and counts per its folder",
         .files = {{In("IMG_1.JPG")},
                   {In("IMG_1.xmp"), kTen},
                   {In("c.jpg"), kNextDay},
                   {"out/2004/trip-01/000004.jpg", kNine - 60}},
         .expected = {{In("IMG_1.JPG"), "out/2004/trip-01/000005.JPG"},
                      {In("IMG_1.xmp"), "out/2004/trip-01/000005.xmp"},
                      {In("c.jpg"), "out/2004/trip-01/000006.jpg"}},
         .copy = true,
         .format = NameFormat::Number,
         .folderPattern = "{yyyy}/trip-{mm}"},
        {.what = "a folder pattern in place leaves a file in its folder there",
         .files = {{In("2004/m01/IMG_1.jpg")}, {In("IMG_2.jpg"), kTen}},
         .expected = {{In("2004/m01/IMG_1.jpg"), In("2004/m01/" + kX + ".jpg")},
                      {In("IMG_2.jpg"), In("2004/m01/" + kX10 + ".jpg")}},
         .folderPattern = "{yyyy}/m{mm}"},
        {.what = "a folder step whose fields give nothing is left out",
         .files = {{In("a.jpg")}},
         .expected = {{In("a.jpg"), In("2004/" + kDay + "a.jpg")}},
         .namePattern = "{yyyy}{mm}{dd}_{name}",
         .folderPattern = "{camera}/{yyyy}"},
        {.what = "a pattern's name past 255 bytes is left out",
         .files = {{In(std::string(100, 'n') + ".jpg")}},
         .expected = {},
         .namePattern = "{name}_{name}_{name}"},
    };
    // The list is static, so the reference stays valid for the callers, and it is built only on
    // the first call.
    return cases;
}

// Gives each case a fresh folder on disk, a model and a list of rows. Make fills the folder and
// the model, BuildPlan writes the entries, and Planned turns them into a map that can be compared
// with the case.
class PlannedNames : public ::testing::TestWithParam<PlanCase> {
protected:
    // Has to run before BuildPlan, since planning reads the names, times and sizes that are on
    // disk.
    void Make(const PlanCase& planCase) {
        testing_support::MakeFolder(folder / "in");
        // Made for renames in place too, where it stays unused.
        testing_support::MakeFolder(folder / "out");
        for (const MadeFile& file : planCase.files) {
            WriteFile(folder / file.path, Bytes(file), file.time);
        }
        // The model is created here and not with the fixture, because its constructor takes the
        // source folder.
        model = std::make_unique<PlanModel>(std::vector<std::string>{folder / "in"});
        if (planCase.copy) {
            const PathName& out = FindOrAddPath(model->destinations, folder / "out");
            // A source folder is tied to its destination by the number of the destination's
            // PathName, so that has to be in the model's list first.
            model->folderMap[PathName(folder / "in")] = out.GetID();
            model->copyMode = true;
        }
    }

    // A path below the test's folder, written with '/', as the system writes it.
    std::string Native(const std::string& relative) const {
        // Joining to the folder turns '/' into the platform's separator. Cutting off the folder's
        // path and one separator more leaves the relative part in native form.
        return (folder / relative).substr(folder.Path().size() + 1);
    }

    // Source -> destination of the plan's entries, both below the test's folder.
    std::map<std::string, std::string> Planned() const {
        const std::size_t prefix = folder.Path().size() + 1;
        // The map sorts by source, so the comparison does not depend on the order in which the
        // plan made its entries.
        std::map<std::string, std::string> planned;
        for (const RenameEntry& entry : model->entries) {
            planned[entry.source.substr(prefix)] = entry.destination.substr(prefix);
        }
        return planned;
    }

    // Comes first among the members and so is in force before any of the others exists. Members
    // end in reverse order, so the zone is put back last and the folder outlives the model and the
    // view.
    testing_support::TimeZone utc{"UTC0"};
    testing_support::NativePlatform native;
    TempFolder folder;
    MemoryListView view;
    std::unique_ptr<PlanModel> model;
};

// Runs a case in three stages: the plan has to match the expected names, carrying it out has to
// put the right bytes under each name, and planning once more has to find nothing to do.
TEST_P(PlannedNames, ArePlannedOnceAndAllCarriedOut) {
    const PlanCase& planCase = GetParam();
    // Checked before any file is made. The case needs names of up to 254 bytes below a temporary
    // folder, which a short limit on whole paths would cut off for another reason than the one
    // tested.
    if (planCase.longPaths && sys::LongestPath() < 1024) {
        GTEST_SKIP() << "the names the case needs make paths longer than the platform takes";
    }
    Make(planCase);
    // The subfolders are included because some cases put their sources deeper, as in "in/x/a.jpg".
    const PlanOptions options{.keepName = planCase.keepName,
                              .depth = kAllSubfolders,
                              .pairs = planCase.pairs,
                              .naming = {planCase.format, planCase.prefix, planCase.suffix,
                                         planCase.digits, planCase.folders}};
    PlanOptions patterned = options;
    // Both texts are parsed even when a case gives none. The parser refuses an empty text, so the
    // checks below let a refusal pass in just that case.
    const ParsedPattern name = ParseNamePattern(planCase.namePattern);
    const ParsedPattern folders = ParseFolderPattern(planCase.folderPattern);
    ASSERT_TRUE(planCase.namePattern.empty() || !name.refusal) << planCase.namePattern;
    ASSERT_TRUE(planCase.folderPattern.empty() || !folders.refusal) << planCase.folderPattern;
    // A default pattern means that none was chosen, and the format, prefix and suffix of the case
    // decide the name. The folder pattern works the same way beside the date folders.
    patterned.naming.namePattern = planCase.namePattern.empty() ? NamePattern{} : name.pattern;
    patterned.naming.folderPattern =
        planCase.folderPattern.empty() ? NamePattern{} : folders.pattern;
    // Fills the model's entries and adds the rows to the view; nothing on disk has moved yet.
    BuildPlan(view, *model, patterned);

    std::map<std::string, std::string> expected;
    for (const auto& [source, destination] : planCase.expected) {
        // The cases are written with '/', while the plan holds native separators, so both sides of
        // each pair are converted.
        expected[Native(source)] = Native(destination);
    }
    // Whole maps are compared, so a file planned without being expected fails just like a missing
    // one.
    EXPECT_EQ(Planned(), expected);
    std::size_t sources = 0;
    for (const MadeFile& file : planCase.files) {
        // Files in "out/" are only there to be met at the destination. They get no row and must
        // not be counted.
        sources += file.path.starts_with("in/") ? 1 : 0;
    }
    // A file has its row even when it gets no entry, so the count is that of the sources and not
    // that of the expected names.
    EXPECT_EQ(view.GetCount(), static_cast<int>(sources)) << "each file has its own row";

    const RunCounts counts = ExecutePlan(*model, view, NoProgress());
    EXPECT_EQ(counts.failures, 0);
    // The members of a unit count one by one: a photo with its sidecar makes two successes.
    EXPECT_EQ(counts.successes, static_cast<int>(planCase.expected.size()));
    for (const auto& [source, destination] : planCase.expected) {
        // A file holds its own source path, so this proves that the right file arrived and not
        // just that one with this name exists. It follows that a case must not expect a new name
        // for a file made like another, since its bytes name that other file.
        EXPECT_EQ(ReadFile(folder / destination), source) << destination;
    }
    for (const MadeFile& file : planCase.files) {
        // The files that lay in "out/" before the run must still hold their bytes, which shows
        // that none of them was overwritten.
        if (!planCase.expected.contains(file.path) && !file.path.starts_with("in/")) {
            EXPECT_EQ(ReadFile(folder / file.path), Bytes(file)) << "left alone: " << file.path;
        }
    }

    // A second plan of the same sources has nothing left to do.
    MemoryListView again;
    // The options have to be those of the first plan, because whether a name counts as done
    // depends on the form chosen. The rows go to a new view, so those of the first plan do not mix
    // with them.
    BuildPlan(again, *model, patterned);
    EXPECT_EQ(Planned(), (std::map<std::string, std::string>{})) << "planned again";
}

// Names of tests may not hold spaces or punctuation, so the index is used and the title is only
// printed. A case put in the middle changes the names of those after it.
INSTANTIATE_TEST_SUITE_P(Cases, PlannedNames, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A folder whose files all lost their times: every name the suffixes make within 255 bytes (and
// the platform's longest path) is given once, the files beyond them are left out with a row each,
// and the run overwrites nothing.
TEST(PlannedBurst, NamesStayWithin255BytesAndTheRestIsLeftOut) {
    // Fixes the zone, so that all files get the one stamp of 09:00:00 whatever the machine's own
    // setting is.
    testing_support::TimeZone utc{"UTC0"};
    testing_support::NativePlatform native;
    TempFolder folder;
    // More files than there are names. The stamp takes 15 bytes and ".jpg" 4, which leaves 236
    // bytes for a suffix.
    constexpr int kFiles = 2500;
    for (int i = 0; i < kFiles; ++i) {
        // Starting at 10000 gives all old names five digits, so their order by name is their order
        // by number. Each file holds its own index, so no two have the same bytes although they
        // share one time.
        WriteFile(folder / ("in/IMG_" + std::to_string(10000 + i) + ".jpg"), std::to_string(i),
                  kNine);
    }
    testing_support::MakeFolder(folder / "out");
    PlanModel model(std::vector<std::string>{folder / "in"});
    model.folderMap[PathName(folder / "in")] =
        FindOrAddPath(model.destinations, folder / "out").GetID();
    model.copyMode = true;
    MemoryListView view;
    // The default options give plain stamps, so all files ask for the same name and only the
    // suffix can tell them apart.
    BuildPlan(view, model, {});

    std::set<std::string> names;
    for (const RenameEntry& entry : model.entries) {
        // The 5 is the length of "out" and the separators on both sides of it; what is left is the
        // bare file name.
        const std::string name = entry.destination.substr(folder.Path().size() + 5);
        EXPECT_LE(name.size(), 255u) << name;
        EXPECT_LT(entry.destination.size(), sys::LongestPath()) << entry.destination;
        // The second value of insert is false when the name is in the set already, which catches a
        // name given twice.
        EXPECT_TRUE(names.insert(name).second) << "planned twice: " << name;
    }
    // The bounds are loose on purpose: how many names fit also depends on the platform's longest
    // path and on the length of the temporary folder's own path.
    EXPECT_GT(model.entries.size(), 1000u);
    EXPECT_LT(model.entries.size(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(view.GetCount(), kFiles);

    const RunCounts counts = ExecutePlan(model, view, NoProgress());
    EXPECT_EQ(counts.failures, 0);
    EXPECT_EQ(counts.successes, static_cast<int>(model.entries.size()));
    // Planned and left out must add up to the files made, so that no file disappears from the
    // count without a word.
    EXPECT_EQ(counts.leftOut, kFiles - static_cast<int>(model.entries.size()));
}

// Paths as text and the units expected from them. Nothing has to exist on disk, so both path
// syntaxes can be tried on any platform.
struct GroupingCase {
    const char* what;
    sys::PathSyntax syntax;
    std::vector<std::string_view> paths;
    // Members are indexes into the paths, photos first in the order of the list and then the
    // sidecars: with the sidecar at 1 and photos at 2 and 3 the unit is 2, 3, 1. A file without a
    // partner forms no unit.
    std::vector<std::vector<std::size_t>> units;  // the members of each unit
};

void PrintTo(const GroupingCase& groupingCase, std::ostream* out) {
    *out << groupingCase.what;
}

class ShotGroupingRule : public ::testing::TestWithParam<GroupingCase> {};

// The letter case and the double-byte characters of the path syntax and code page, on paths alone.
TEST_P(ShotGroupingRule, FollowsThePathSyntax) {
    // Shift-JIS is set for both syntaxes. It matters for the row with 表, whose second byte would
    // otherwise count as a separator and cut the name in two.
    const testing_support::ScopedPlatform platform(sys::CodePage::ShiftJis, GetParam().syntax);
    const ShotGrouping grouping = GroupShots(GetParam().paths);
    std::vector<std::vector<std::size_t>> units;
    for (const ShotUnit& unit : grouping.units) {
        units.push_back(unit.members);
    }
    // Vectors are compared, so the order of the units and of their members counts as well.
    EXPECT_EQ(units, GetParam().units);
    // The grouping holds the same facts twice: each unit lists its members, and unitOf gives the
    // unit of a path. The loop checks that the second agrees with the first.
    for (std::size_t i = 0; i < grouping.unitOf.size(); ++i) {
        const int unit = grouping.unitOf[i];
        // A negative number marks a path that belongs to no unit, so it must not be used as an
        // index.
        if (unit >= 0) {
            const auto& members = units[static_cast<std::size_t>(unit)];
            EXPECT_NE(std::find(members.begin(), members.end(), i), members.end()) << i;
        }
    }
}

// In the first case the empty path joins nothing but keeps its place, so the sidecar stays at
// index 2; the CR2 file lies in another folder and remains alone. In the last case ".xmp" and
// ".jpg" would share an empty base name if their dots began an extension, and "x.xmp" finds no
// photo because "x" has no extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotGroupingRule,
    ::testing::Values(
        GroupingCase{"under Windows a base name in another letter case is the same",
                     sys::PathSyntax::Windows,
                     {"C:\\p\\img_1.JPG", "", "C:\\p\\IMG_1.xmp", "C:\\q\\IMG_1.CR2"},
                     {{0, 2}}},
        GroupingCase{"under POSIX it is another base name",
                     sys::PathSyntax::Posix,
                     {"/p/img_1.JPG", "/p/IMG_1.xmp", "/p/IMG_1.cr2", "/p/IMG_1.JPG"},
                     {{2, 3, 1}}},
        GroupingCase{"a name ending in 表 keeps its extension",
                     sys::PathSyntax::Windows,
                     {"C:\\p\\\x95\x5C.JPG", "C:\\p\\\x95\x5C.JPG.xmp", "C:\\p\\a.b\\c"},
                     {{0, 1}}},
        GroupingCase{"a dot that begins a name or lies in a folder's name is no extension",
                     sys::PathSyntax::Posix,
                     {"/p/.xmp", "/p/.jpg", "/p.d/x", "/p.d/x.xmp"},
                     {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The extension is compared as a whole and with its dot, in any letter case. RAW and sidecar
// extensions are kept apart because they act differently in a unit: a RAW file can set its time, a
// sidecar follows its photo.
TEST(ShotUnitExtensions, AreKnownInAnyLetterCase) {
    for (const char* extension : {".xmp", ".XMP", ".Thm", ".aae"}) {
        EXPECT_TRUE(IsSidecarExtension(extension)) << extension;
    }
    for (const char* extension : {".CR2", ".cr3", ".NEF", ".Arw", ".dng", ".RAF", ".3fr"}) {
        EXPECT_TRUE(IsRawExtension(extension)) << extension;
    }
    // ".xmp2" only begins like a sidecar's extension and "xmp" lacks the dot. ".jpg" and ".heic"
    // belong to photos but are neither of the two kinds, so both functions have to say no.
    for (const char* extension : {".jpg", ".xmp2", "xmp", "", ".heic"}) {
        EXPECT_FALSE(IsSidecarExtension(extension) || IsRawExtension(extension)) << extension;
    }
}

}  // namespace
