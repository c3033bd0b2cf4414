/*
 * Checks CKstCsvFile in both directions: bytes put on disk are read as records, and added records
 * are compared with the bytes a save leaves. Added records stay in memory until Close, the last
 * Release or the destructor saves them, so many tests keep the object in an inner block and look
 * at the file after it. Reading in sequence goes through one cursor per object, which
 * GetRecord(-1) advances.
 */
#include "store/KstCsvFile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/store/Records.h"
#include "tests/support/TempFolder.h"

namespace {

using store_testing::Record;
using store_testing::RemainingRecords;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Uses EXPECT_TRUE because ASSERT_TRUE returns without a value and so cannot stand in a function
// that returns one.
std::vector<KstRecord> ReadRecords(const std::string& path) {
    CKstCsvFile file(path);
    EXPECT_TRUE(file.Open(false));
    return RemainingRecords(file);
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    std::vector<KstRecord> records;
};

// googletest finds this by the namespace of LineEndCase and prints the case name instead of its
// raw bytes.
void PrintTo(const LineEndCase& c, std::ostream* out) {
    *out << c.name;
}

class CsvLineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(CsvLineEnds, SplitTheFileIntoHeaderAndRecords) {
    TempFolder temp;
    const std::string path = WriteFile(temp / "t.csv", GetParam().bytes);
    EXPECT_EQ(ReadRecords(path), GetParam().records);
}

// Must stay above lineEndCases, which copies it: objects in one source file are initialized in the
// order they are defined.
const std::vector<KstRecord> twoRecords = {{"a", "b"}, {"c"}};

// The first line is the header and never counts as a record. A line end closes a line and does not
// start another, so "c\r\n" and "c" both give one last record, while "\r\n\r\n" after h gives a
// record with no fields.
const LineEndCase lineEndCases[] = {
    {"CrLf", "h\r\n\"a\",b\r\nc\r\n", twoRecords},
    {"Lf", "h\n\"a\",b\nc\n", twoRecords},
    {"LoneCr", "h\r\"a\",b\rc\r", twoRecords},
    {"Mixed", "h\r\n\"a\",b\nc\r", twoRecords},
    {"NoLineEndAtTheEnd", "h\r\n\"a\",b\r\nc", twoRecords},
    {"EmptyLineIsARecordWithoutFields", "h\r\n\r\nc\r\n", {{}, {"c"}}},
    {"HeaderOnly", "h\r\n", {}},
    {"EmptyFile", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Files, CsvLineEnds, testing::ValuesIn(lineEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fields made mostly of the bytes the format treats specially, plus double-byte text.
KstRecord RandomRecord(std::mt19937& random) {
    // Holds no CR, LF or NUL, because a record with one of these is not saved and the comparison
    // would then fail.
    static const std::string alphabet = "\"',; aZ\\/\x81\x5c\xe0\xfc\x40\x7f\t";
    std::uniform_int_distribution<int> fieldCount(0, 5);
    std::uniform_int_distribution<int> fieldLength(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    KstRecord record(static_cast<std::size_t>(fieldCount(random)));
    for (std::string& field : record) {
        for (int n = fieldLength(random); n > 0; --n) {
            field.push_back(alphabet[pick(random)]);
        }
    }
    return record;
}

TEST(CsvTableFile, EveryWrittenFieldReadsBackTheSame) {
    TempFolder temp;
    const std::string path = temp / "t.csv";
    // The fixed seed makes a failing set of records come up again on the next run.
    std::mt19937 random(20040123);
    std::vector<KstRecord> written;
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(true));
        for (int i = 0; i < 3000; ++i) {
            written.push_back(RandomRecord(random));
            file.AddRecord(Record(written.back()));
        }
    }
    // The one thing a line cannot carry: an empty last field.
    for (KstRecord& record : written) {
        // One empty field is dropped, not all trailing ones: {"a", "", ""} is expected back as
        // {"a", ""}, and {""} as a record without fields.
        if (!record.empty() && record.back().empty()) {
            record.pop_back();
        }
    }
    EXPECT_EQ(ReadRecords(path), written);
}

TEST(CsvTableFile, LongLinesComeBackWhole) {
    TempFolder temp;
    const std::string path = temp / "t.csv";
    // The second field is 140001 bytes long, and its quote and commas must not split it. The short
    // record after it shows that the next line starts in the right place.
    const KstRecord longRecord = {"DestDir",
                                  std::string(100000, 'x') + "\"" + std::string(40000, ',')};
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(true));
        file.AddRecord(Record(longRecord));
        file.AddRecord(Record({"after"}));
    }
    EXPECT_EQ(ReadRecords(path), (std::vector<KstRecord>{longRecord, {"after"}}));
}

TEST(CsvTableFile, MissingFileIsCreatedEmptyAndLeftSoWithoutARecord) {
    TempFolder temp;
    const std::string path = temp / "t.csv";
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(true));
        ASSERT_TRUE(Exists(path));
        EXPECT_EQ(ReadFile(path), "");
        EXPECT_EQ(file.GetRecord(-1), nullptr);
        // Clearing a table that has no records is no change, so closing does not even write the
        // empty header line.
        file.RemoveAllRecords();
    }
    EXPECT_EQ(ReadFile(path), "");
}

TEST(CsvTableFile, MissingFileWithoutCreateIsNotOpened) {
    TempFolder temp;
    CKstCsvFile file(temp / "t.csv");
    EXPECT_FALSE(file.Open(false));
    EXPECT_FALSE(Exists(temp / "t.csv"));
}

TEST(CsvTableFile, AFolderIsNotATable) {
    TempFolder temp;
    CKstCsvFile file(temp.Path());
    EXPECT_FALSE(file.Open(true));
}

TEST(CsvTableFile, NewFileGetsAnEmptyHeaderLineBeforeItsRecords) {
    TempFolder temp;
    const std::string path = temp / "t.csv";
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(true));
        EXPECT_EQ(file.AddRecord(Record({"DestDir", R"(C:\photos)"})), 2);
    }
    EXPECT_EQ(ReadFile(path), "\r\n\"DestDir\",\"C:\\photos\"\r\n");
}

TEST(CsvTableFile, HeaderIsKeptAndWrittenBackQuoted) {
    TempFolder temp;
    // Adding one record rewrites the whole table in a single form: the bare x ending in LF becomes
    // "x" in quotes ending in CRLF.
    const std::string path = WriteFile(temp / "t.csv", "table,path\nx\n");
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(false));
        file.AddRecord(Record({"y"}));
    }
    EXPECT_EQ(ReadFile(path), "\"table\",\"path\"\r\n\"x\"\r\n\"y\"\r\n");
}

TEST(CsvTableFile, UnchangedFileIsNeverWritten) {
    TempFolder temp;
    // LF line ends and an unquoted field differ from what a save writes, so a rewrite would change
    // the bytes; the modification time would also reveal one that did not.
    const std::string bytes = "h\nDestDir,'/a'\n";
    const std::string path = WriteFile(temp / "t.csv", bytes, 1000000000);
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(false));
        // Removing records does not by itself cause a save: the object is empty in memory, but
        // Close leaves the record on disk.
        file.RemoveAllRecords();
        file.Close();
    }
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(testing_support::ModifiedTime(path), 1000000000);
}

TEST(CsvTableFile, OpenPathReadsAndLaterSavesTheNewPath) {
    TempFolder temp;
    const std::string path = WriteFile(temp / "real.csv", "\r\n\"a\"\r\n");
    {
        CKstCsvFile file(temp / "other.csv");
        ASSERT_TRUE(file.OpenPath(path, false));
        file.AddRecord(Record({"b"}));
    }
    EXPECT_EQ(ReadFile(path), "\r\n\"a\"\r\n\"b\"\r\n");
    EXPECT_FALSE(Exists(temp / "other.csv"));
}

TEST(CsvTableFile, SequentialCursorMovesOnPastTheEnd) {
    TempFolder temp;
    CKstCsvFile file(WriteFile(temp / "t.csv", "\r\nr0\r\nr1\r\n"));
    ASSERT_TRUE(file.Open(false));
    EXPECT_EQ(*file.GetRecord(-1), KstRecord{"r0"});
    EXPECT_EQ(*file.GetRecord(-1), KstRecord{"r1"});
    // A call past the end still moves the cursor: these two take it from 2 to 3 and from 3 to 4.
    EXPECT_EQ(file.GetRecord(-1), nullptr);
    EXPECT_EQ(file.GetRecord(-1), nullptr);

    // The cursor stands at 4 now: the record at index 2 is skipped by the sequence.
    file.AddRecord(Record({"r2"}));
    EXPECT_EQ(file.GetRecord(-1), nullptr);
    // An index of 0 or more reads that record directly, wherever the cursor stands.
    EXPECT_EQ(*file.GetRecord(2), KstRecord{"r2"});
    EXPECT_EQ(file.GetRecord(3), nullptr);

    file.Rewind();
    EXPECT_EQ(RemainingRecords(file), (std::vector<KstRecord>{{"r0"}, {"r1"}, {"r2"}}));

    // This also puts the cursor back to the start. It stands past the end after the loop above, so
    // n0 at index 0 would otherwise be skipped.
    file.RemoveAllRecords();
    file.AddRecord(Record({"n0"}));
    EXPECT_EQ(RemainingRecords(file), std::vector<KstRecord>{{"n0"}});
}

// A CR, LF or NUL in one field drops the whole record at save time, its good fields included, and
// the other records are still written.
TEST(CsvTableFile, RecordsThatWouldBreakALineAreLeftOutOfTheFile) {
    TempFolder temp;
    const std::string path = temp / "t.csv";
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(true));
        file.AddRecord(Record({"DestDir", "/a\nb"}));
        file.AddRecord(Record({"DestDir", "/ok"}));
        file.AddRecord(Record({"DirMap", "/c\r", "/ok"}));
        file.AddRecord(Record({"DestDir", std::string("/n\0l", 4)}));
    }
    EXPECT_EQ(ReadFile(path), "\r\n\"DestDir\",\"/ok\"\r\n");
}

TEST(CsvTableFile, LastReleaseSavesAndTheDestructorThenWritesNothingMore) {
    TempFolder temp;
    const std::string path = temp / "t.csv";
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(true));
        file.AddRecord(Record({"a"}));
        // A new object counts one reference. AddRef makes it two, the first Release brings it back
        // to one without saving, and the second reaches zero and saves. The object is a local
        // variable, so Release must not delete it.
        file.AddRef();
        file.Release();
        EXPECT_EQ(ReadFile(path), "");
        file.Release();
        EXPECT_EQ(ReadFile(path), "\r\n\"a\"\r\n");
        testing_support::WriteFile(path, "replaced");
    }
    EXPECT_EQ(ReadFile(path), "replaced");
}

#ifndef _WIN32
// A table the process may write but not read must not be emptied by create-on-open. Root reads
// everything, so then a child process drops to an unprivileged user to try.
TEST(CsvTableFile, CreateNeverEmptiesATableThatCannotBeRead) {
    TempFolder temp;
    const std::string bytes = "\r\n\"DestDir\",\"/d\"\r\n";
    const std::string path = WriteFile(temp / "t.csv", bytes);
    const uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    // Lets the unprivileged child reach the file through the folder, so that the file's own mode
    // decides the outcome.
    ASSERT_EQ(::chmod(temp.Path().c_str(), 0755), 0);
    if (root) {
        // Mode 0200 gives write access to the owner alone, so the child's user has to own the
        // file.
        ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(2);
        }
        // The child ends with _exit, which runs no destructors, so temp is not cleaned up from the
        // child while the parent still needs the folder.
        CKstCsvFile file(path);
        ::_exit(file.Open(true) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened anyway, 2: could not drop privileges";

    // Gives read access back, without which a parent that is not root could not compare the
    // contents.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(path), bytes);
}
#endif

// Shift-JIS paths, whose second bytes may equal '\' (表, ソ), come back byte for byte.
TEST(CsvTableFile, AShiftJisTableRoundTripsByteForByte) {
    const std::string photosHyou = "C:\\\x8E\xCA\x90\x5E\\\x95\x5C";  // C:\写真\表
    const std::string so = "D:\\\x83\x5C";                            // D:\ソ
    // The path ends in 0x95 0x5C directly before the closing quote, so code taking 0x5C for an
    // escape would swallow that quote.
    const std::string bytes = "\r\n\"DestDir\",\"" + photosHyou + "\"\r\n\"DirMap\",\"" + so +
                              "\",\"" + photosHyou + "\"\r\n";
    TempFolder temp;
    const std::string path = WriteFile(temp / "t.csv", bytes);
    {
        CKstCsvFile file(path);
        ASSERT_TRUE(file.Open(false));
        const std::vector<KstRecord> records = RemainingRecords(file);
        ASSERT_EQ(records,
                  (std::vector<KstRecord>{{"DestDir", photosHyou}, {"DirMap", so, photosHyou}}));
        // Taking the records out and adding them again forces a save. Without a change nothing is
        // written, and the comparison below would pass without testing the writer. The records are
        // copies, so they outlive this call.
        file.RemoveAllRecords();
        for (const KstRecord& record : records) {
            file.AddRecord(Record(record));
        }
        file.Close();
    }
    EXPECT_EQ(ReadFile(path), bytes);
}

}  // namespace
