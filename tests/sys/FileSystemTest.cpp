/*
 * Checks what sys tells about paths, folders and local time against values set up beforehand, or
 * against a second call that must agree, as PathProbe must with StatusOf. Failure is an empty
 * result or false rather than an exception, so tests assert that a result is there before they
 * look into it. Links, pipes and devices are tested on POSIX; Windows has a plainer folder test in
 * their place. The calendar tests set the time zone first, because the answer depends on it.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <map>

#include "sys/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;
using testing_support::TimeZone;
using testing_support::WriteFile;

TEST(StatusOf, ReportsFoldersTimesAndSizes) {
    TempFolder folder;
    WriteFile(folder / "a.jpg", "12345", 1074853414);
    const auto file = sys::StatusOf(folder / "a.jpg");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->isFolder);
    EXPECT_EQ(file->modified, 1074853414);
    EXPECT_EQ(file->size, 5u);

    const auto dir = sys::StatusOf(folder.Path());
    ASSERT_TRUE(dir);
    EXPECT_TRUE(dir->isFolder);

    EXPECT_FALSE(sys::StatusOf(folder / "missing.jpg"));
}

TEST(StatusOf, SizesBeyondFourGibibytesAreWhole) {
    TempFolder folder;
    // 4294967303 bytes: cut to 32 bits, the size would come out as 7.
    const std::uint64_t size = (std::uint64_t{1} << 32) + 7;
    // A sparse file has the length without taking up 4 GiB of the disk.
    testing_support::MakeSparseFile(folder / "big.mov", size, 1074853414);
    const auto status = sys::StatusOf(folder / "big.mov");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->size, size);
}

// Gathers the reader's entries by name, so that the order in which the system lists them does not
// matter. Next fills the same entry again each time and returns false at the end, or at once if
// the folder could not be opened.
std::map<std::string, sys::EntryKind> ReadAll(const std::string& path) {
    sys::FolderReader reader(path);
    std::map<std::string, sys::EntryKind> entries;
    sys::FolderEntry entry;
    while (reader.Next(entry)) {
        entries[entry.name] = entry.kind;
    }
    return entries;
}

#ifndef _WIN32
// A link is what it leads to; devices, pipes and broken links are neither.
TEST(FolderReader, TellsFilesFromFoldersThroughLinks) {
    TempFolder folder;
    WriteFile(folder / "photo.jpg", "x");
    WriteFile(folder / ".hidden.jpg", "x");
    testing_support::MakeFolder(folder / "sub");
    ASSERT_EQ(::symlink("photo.jpg", (folder / "link-to-file").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (folder / "link-to-folder").c_str()), 0);
    // This link leads back to its own folder. It counts as a folder like any other, so whoever
    // walks down through links has to guard against going round forever.
    ASSERT_EQ(::symlink(".", (folder / "loop").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (folder / "broken").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    // The whole map is compared, so "." and ".." must not be given, while the hidden file must be.
    const std::map<std::string, sys::EntryKind> expected = {
        {"photo.jpg", sys::EntryKind::File},
        {".hidden.jpg", sys::EntryKind::File},
        {"sub", sys::EntryKind::Folder},
        {"link-to-file", sys::EntryKind::File},
        {"link-to-folder", sys::EntryKind::Folder},
        {"loop", sys::EntryKind::Folder},
        {"broken", sys::EntryKind::Other},
        {"pipe", sys::EntryKind::Other},
    };
    EXPECT_EQ(ReadAll(folder.Path()), expected);
}

TEST(StatusOf, TellsRegularFilesFromDevicesAndPipes) {
    TempFolder folder;
    WriteFile(folder / "photo.jpg", "x");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("photo.jpg", (folder / "link").c_str()), 0);
    EXPECT_TRUE(sys::StatusOf(folder / "photo.jpg")->isFile);
    EXPECT_TRUE(sys::StatusOf(folder / "link")->isFile);
    EXPECT_FALSE(sys::StatusOf(folder / "pipe")->isFile);
    EXPECT_FALSE(sys::StatusOf("/dev/null")->isFile);
    // A folder is no file either, and with the pipe above this shows that isFile means a regular
    // file, not just something that exists.
    EXPECT_FALSE(sys::StatusOf(folder.Path())->isFile);
}
#else
TEST(FolderReader, TellsFilesFromFoldersAndSkipsTheDotEntries) {
    TempFolder folder;
    WriteFile(folder / "photo.jpg", "x");
    testing_support::MakeFolder(folder / "sub");
    const std::map<std::string, sys::EntryKind> expected = {{"photo.jpg", sys::EntryKind::File},
                                                            {"sub", sys::EntryKind::Folder}};
    EXPECT_EQ(ReadAll(folder.Path()), expected);
}
#endif

// One probe asked about names in one folder and another, back and forth, and about names made
// after it first looked in their folder: each answer is StatusOf's.
TEST(PathProbe, AnswersAsStatusOfForEachPathInTurn) {
    // One question to the probe, with its path relative to the temporary folder and the answer
    // expected.
    struct Ask {
        const char* path;
        const char* makeFirst;  // a file made just before the question, or null
        bool exists;
    };
    // The order matters: a/new.jpg is made after the probe has already looked in a, so an answer
    // from names remembered then would be wrong. The last path goes on below a file, b/y.jpg, and
    // so leads nowhere.
    const Ask asks[] = {
        {"a/x.jpg", nullptr, true},    {"a/missing.jpg", nullptr, false},
        {"b/y.jpg", nullptr, true},    {"a/new.jpg", "a/new.jpg", true},
        {"a/x.jpg", nullptr, true},    {"gone/z.jpg", nullptr, false},
        {"b", nullptr, true},          {"b/later.jpg", "b/later.jpg", true},
        {"b/y.jpg/z", nullptr, false},
    };
    TempFolder folder;
    WriteFile(folder / "a/x.jpg", "x");
    WriteFile(folder / "b/y.jpg", "y");
    sys::PathProbe probe;
    for (const Ask& ask : asks) {
        if (ask.makeFirst != nullptr) {
            WriteFile(folder / ask.makeFirst, "made");
        }
        const std::string path = folder / ask.path;
        EXPECT_EQ(probe.Exists(path), ask.exists) << ask.path;
        // The second call asks the same path again, so an answer the probe may have kept from the
        // first is checked as well.
        EXPECT_EQ(probe.Exists(path), sys::StatusOf(path).has_value()) << ask.path;
    }
}

TEST(IdentityOf, IsOneForEveryPathToAFolder) {
    TempFolder folder;
    testing_support::MakeFolder(folder / "sub");
    const auto sub = sys::IdentityOf(folder / "sub");
    // Without this, two failed lookups would compare equal below and the test would prove nothing.
    ASSERT_TRUE(sub);
    EXPECT_EQ(sys::IdentityOf(folder / "sub/."), sub);
    EXPECT_EQ(sys::IdentityOf(folder / "sub/../sub"), sub);
    EXPECT_NE(sys::IdentityOf(folder.Path()), sub);
    EXPECT_FALSE(sys::IdentityOf(folder / "missing"));
}

TEST(FolderReader, AMissingFolderYieldsNothing) {
    TempFolder folder;
    sys::FolderReader reader(folder / "missing");
    EXPECT_FALSE(reader.IsOpen());
    sys::FolderEntry entry;
    // Next may be called on a reader that did not open: it returns false, as at the end of a
    // folder.
    EXPECT_FALSE(reader.Next(entry));
}

struct LocalTimeCase {
    const char* zone;
    std::int64_t time;
    sys::CalendarTime expected;
    bool posixOnly = false;  // the Windows run time takes no summer-time rules from TZ
};

TEST(LocalCalendarTime, FollowsTheTimeZone) {
    // TZ counts hours west of UTC as positive, so JST-9 is nine hours ahead: its time is 32400
    // seconds less than the first one's and gives the same clock reading. In the last pair one
    // second leads from 01:59:59 to 03:00:00, as the hour from 2 to 3 is left out that night.
    const LocalTimeCase cases[] = {
        {"UTC0", 1074853414, {2004, 1, 23, 10, 23, 34}},
        {"JST-9", 1074821014, {2004, 1, 23, 10, 23, 34}},  // east of UTC
        // Central Europe, one second before and at the spring change to summer time.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846799, {2024, 3, 31, 1, 59, 59}, true},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846800, {2024, 3, 31, 3, 0, 0}, true},
    };
    for (const LocalTimeCase& c : cases) {
#ifdef _WIN32
        if (c.posixOnly) {
            continue;
        }
#endif
        // Made anew for each case, so that the zone is in force before the time is converted.
        TimeZone zone(c.zone);
        const auto local = sys::LocalCalendarTime(c.time);
        ASSERT_TRUE(local) << c.zone;
        EXPECT_EQ(local->year, c.expected.year);
        EXPECT_EQ(local->month, c.expected.month);
        EXPECT_EQ(local->day, c.expected.day);
        EXPECT_EQ(local->hour, c.expected.hour) << c.zone << " " << c.time;
        EXPECT_EQ(local->minute, c.expected.minute);
        EXPECT_EQ(local->second, c.expected.second);
    }
}

TEST(LocalCalendarTime, RefusesTimesThatCannotBecomeAStamp) {
    // Five hours behind UTC: 3600 is 20:00 on 31 December 1969 there and is refused, while 86400
    // is 19:00 on 1 January 1970 and is taken.
    TimeZone zone("EST5");
    EXPECT_FALSE(sys::LocalCalendarTime(-3600));
    EXPECT_FALSE(sys::LocalCalendarTime(3600));                        // still 1969 west of UTC
    EXPECT_FALSE(sys::LocalCalendarTime(std::int64_t{400000000000}));  // beyond the year 9999
    EXPECT_TRUE(sys::LocalCalendarTime(86400));
}

TEST(AbsolutePath, JoinsTheWorkingFolderAndResolvesDotSteps) {
    // The paths asked about use '/', but the answer is expected with the system's own separator, a
    // backslash on Windows.
    const std::string separator(1, std::filesystem::path::preferred_separator);
    const std::string workingFolder = std::filesystem::current_path().string();
    // The "." drops out and ".." takes b away, which leaves a/c. The test makes none of these
    // folders, so the steps have to be resolved from the text of the path.
    EXPECT_EQ(sys::AbsolutePath("a/./b/../c"), workingFolder + separator + "a" + separator + "c");
    EXPECT_EQ(sys::AbsolutePath("a/b/../../c"), workingFolder + separator + "c");
    // A slash or a "." at the end leaves no separator behind, so one folder does not get two
    // spellings.
    EXPECT_EQ(sys::AbsolutePath("a/b/"), workingFolder + separator + "a" + separator + "b");
    EXPECT_EQ(sys::AbsolutePath("a/."), workingFolder + separator + "a");
}

}  // namespace
