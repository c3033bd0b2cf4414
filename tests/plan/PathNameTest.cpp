/*
 * Checks how paths are split into directory, base name and extension, how one trailing separator
 * is trimmed, how objects are numbered, and how lists find or add paths. The tests whose result
 * depends on the platform first set a code page and a path syntax, because the same bytes mean
 * different things: a backslash is a separator under Windows syntax and part of a name under
 * POSIX. Numbers of objects run on through the whole process, so they are compared with one
 * another; only the test that starts a new process expects a fixed one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "plan/ObjectId.h"
#include "plan/PathName.h"
#include "tests/support/ScopedPlatform.h"

namespace {

using sys::CodePage;
using sys::PathSyntax;
using testing_support::kHyouShiftJis;
using testing_support::ScopedPlatform;

// The three parts joined give the path again: the directory keeps its last separator and the
// extension its dot. A new row has to hold to that.
struct SplitCase {
    std::string path;
    std::string directory;
    std::string baseName;
    std::string extension;
};

// Checks one path in two ways, through the getters of PathName and through SplitPathAfter, so that
// the two cannot drift apart.
void ExpectSplits(const SplitCase& c) {
    const PathName name(c.path);
    EXPECT_EQ(name.GetDirectory(), c.directory) << c.path;
    EXPECT_EQ(name.GetBaseName(), c.baseName) << c.path;
    EXPECT_EQ(name.GetExtension(), c.extension) << c.path;
    // Asked for last, to show that splitting leaves the path as it was given.
    EXPECT_EQ(name.GetPath(), c.path);
    // A caller that knows the directory (or none of it) gets the same parts.
    for (const std::size_t known : {std::size_t{0}, c.directory.size()}) {
        const PathParts parts = SplitPathAfter(c.path, known);
        EXPECT_EQ(parts.directory, c.directory) << c.path << " knowing " << known;
        EXPECT_EQ(parts.baseName, c.baseName) << c.path << " knowing " << known;
        EXPECT_EQ(parts.extension, c.extension) << c.path << " knowing " << known;
    }
}

TEST(PathNameSplit, WindowsPaths) {
    // Has to stand before the splits, which go by the code page as well as the syntax: only under
    // Shift-JIS are 0x95 0x5C one character.
    ScopedPlatform windows(CodePage::ShiftJis, PathSyntax::Windows);
    const std::string hyou = kHyouShiftJis;
    // The last dot begins the extension, so "archive.tar.gz" keeps "archive.tar", and ".profile"
    // is all extension with an empty base name. A dot before the last separator belongs to a
    // folder. "C:" alone is all directory.
    const SplitCase cases[] = {
        {"C:\\photos\\IMG_12.JPG", "C:\\photos\\", "IMG_12", ".JPG"},
        {"C:\\photos", "C:\\", "photos", ""},
        {"C:\\photos\\", "C:\\photos\\", "", ""},
        {"C:", "C:", "", ""},
        {"archive.tar.gz", "", "archive.tar", ".gz"},
        {".profile", "", "", ".profile"},
        {"a.b\\c", "a.b\\", "c", ""},
        {"\\\\server\\share\\f.txt", "\\\\server\\share\\", "f", ".txt"},
        {"C:/photos/b.txt", "C:/photos/", "b", ".txt"},
        // The second byte of 表 has the value of '\' and is no separator.
        {"C:\\" + hyou + "\\a" + hyou + ".jpg", "C:\\" + hyou + "\\", "a" + hyou, ".jpg"},
        {"C:\\x\\" + hyou, "C:\\x\\", hyou, ""},
    };
    for (const SplitCase& c : cases) {
        ExpectSplits(c);
    }
}

TEST(PathNameSplit, PosixPaths) {
    ScopedPlatform posix(CodePage::Utf8, PathSyntax::Posix);
    const SplitCase cases[] = {
        {"/home/u/photos/IMG_1.JPG", "/home/u/photos/", "IMG_1", ".JPG"},
        {"/home/u/写真/表.jpg", "/home/u/写真/", "表", ".jpg"},
        {"C:\\photos\\a.jpg", "", "C:\\photos\\a", ".jpg"},  // a backslash is a name byte
        {"/", "/", "", ""},
        {"rel/a.b.c", "rel/", "a.b", ".c"},
        {"/dots.d/name", "/dots.d/", "name", ""},
    };
    for (const SplitCase& c : cases) {
        ExpectSplits(c);
    }
}

struct TrimCase {
    PathSyntax syntax;
    std::string path;
    std::string trimmed;
};

TEST(PathNameTrim, RemovesOneTrailingSeparator) {
    const std::string hyou = kHyouShiftJis;
    // One separator goes and no more, so "C:\\photos\\\\" keeps one of its two. The byte 0x5C that
    // ends a double-byte character stays, or the character would be cut in half.
    const TrimCase cases[] = {
        {PathSyntax::Windows, "C:\\photos\\", "C:\\photos"},
        {PathSyntax::Windows, "C:\\", "C:"},
        {PathSyntax::Windows, "C:/photos/", "C:/photos"},
        {PathSyntax::Windows, "C:\\photos\\\\", "C:\\photos\\"},
        {PathSyntax::Windows, "", ""},
        {PathSyntax::Windows, "C:\\" + hyou, "C:\\" + hyou},
        {PathSyntax::Windows, "C:\\" + hyou + "\\", "C:\\" + hyou},
        {PathSyntax::Posix, "/home/u/photos/", "/home/u/photos"},
        {PathSyntax::Posix, "/home/u/back\\", "/home/u/back\\"},
        {PathSyntax::Posix, "/", "/"},  // the root keeps its separator
    };
    for (const TrimCase& c : cases) {
        ScopedPlatform platform(
            c.syntax == PathSyntax::Windows ? CodePage::ShiftJis : CodePage::Utf8, c.syntax);
        PathName name("something\\else.jpg");
        const int id = name.GetID();
        // The value is not used: the call makes the object split its first path. SetPathTrimmed
        // must then drop those parts, or the directory asked for below would still be
        // "something\\".
        name.GetBaseName();
        name.SetPathTrimmed(c.path);
        EXPECT_EQ(name.GetPath(), c.trimmed) << c.path;
        EXPECT_EQ(name.GetID(), id);
        EXPECT_EQ(name.GetDirectory(), PathName(c.trimmed).GetDirectory()) << "split again";
    }
}

// The count starts afresh in each process; the "threadsafe" style runs the statement in a newly
// started copy of this program, before any other test has made an object.
TEST(ObjectIdsDeathTest, TheFirstObjectOfAProcessIsNumbered1001) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process reports through its exit code: 0 for 1001, otherwise a code that is not
    // zero and hints at the number found. An id of 1003 gives 1003 % 200 + 1 = 4.
    EXPECT_EXIT(
        {
            const CObjectID first;
            std::exit(first.GetID() == 1001 ? 0 : first.GetID() % 200 + 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ObjectIds, NewObjectsTakeNewNumbersAndCopiesKeepThem) {
    // Two objects with one path still get two numbers: the number belongs to the object and not to
    // its text.
    const PathName a("C:\\a");
    const PathName b("C:\\a");
    EXPECT_GT(a.GetID(), 1000);
    EXPECT_GT(b.GetID(), a.GetID());
    const PathName copy = a;
    EXPECT_EQ(copy.GetID(), a.GetID());
    PathName assigned("x");
    // Assignment takes over the number along with the path, so the number that "assigned" began
    // with is gone.
    assigned = b;
    EXPECT_EQ(assigned.GetID(), b.GetID());
}

TEST(PathLists, FindOrAddPathIgnoresAsciiCaseOnlyUnderWindowsSyntax) {
    ScopedPlatform windows(CodePage::Utf8, PathSyntax::Windows);
    PathList list;
    PathName& first = FindOrAddPath(list, std::string("C:\\photos"));
    const int id = first.GetID();
    // The entry found keeps the spelling it was added with, as the size and the path checked next
    // show.
    EXPECT_EQ(FindOrAddPath(list, std::string("c:\\PHOTOS")).GetID(), id);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].GetPath(), "C:\\photos");

    FindOrAddPath(list, testing_support::Utf8(u8"/写真/É"));
    FindOrAddPath(list, testing_support::Utf8(u8"/写真/é"));  // not ASCII: a different path
    EXPECT_EQ(list.size(), 3u);

    const PathName given("D:\\out");
    // A PathName that is not yet in the list is added with its own number instead of a new one, so
    // a number the caller already holds still finds it.
    EXPECT_EQ(FindOrAddPath(list, given).GetID(), given.GetID());
    EXPECT_EQ(list.back().GetID(), given.GetID());
}

// photos and Photos are two folders on a POSIX file system.
TEST(PathLists, FindOrAddPathComparesBytesUnderPosixSyntax) {
    ScopedPlatform posix(CodePage::Utf8, PathSyntax::Posix);
    PathList list;
    const int id = FindOrAddPath(list, std::string("/t/Photos")).GetID();
    EXPECT_NE(FindOrAddPath(list, std::string("/t/photos")).GetID(), id);
    EXPECT_EQ(FindOrAddPath(list, std::string("/t/Photos")).GetID(), id);
    EXPECT_EQ(list.size(), 2u);
}

TEST(PathLists, FindPathByIdFallsBackToTheFirstEntry) {
    PathList list;
    // Only an empty list gives null. With entries, a number that none of them has gives the first
    // entry, as 0 and -5 show.
    EXPECT_EQ(FindPathById(list, 1001), nullptr);
    const int first = FindOrAddPath(list, std::string("C:\\a")).GetID();
    const int second = FindOrAddPath(list, std::string("C:\\b")).GetID();
    EXPECT_EQ(FindPathById(list, second)->GetPath(), "C:\\b");
    EXPECT_EQ(FindPathById(list, 0)->GetID(), first);
    EXPECT_EQ(FindPathById(list, -5)->GetID(), first);
}

}  // namespace
