/*
 * Opens tables through CKstDBMgr and follows them from store to engine to file. OpenDatabase
 * returns an id counted from 1, or 0 on failure, and a success makes the new engine the current
 * one. Records added through an engine's file reach the disk when the store is destroyed, so the
 * saving test reads its tables after the inner block.
 */
#include "store/KstDatabase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/store/Records.h"
#include "tests/support/TempFolder.h"

namespace {

using store_testing::Record;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::TempFolder;

struct ExtensionCase {
    const char* name;
    const char* file;  // below a temporary folder
    // Also tells whether the file must exist afterwards, since a refused path must not be created.
    bool opens;
};

void PrintTo(const ExtensionCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenDatabaseExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(OpenDatabaseExtension, OnlyCsvInAnyLetterCaseOpens) {
    TempFolder temp;
    // Made for every case, so that the extensionless file in it is refused for its name and not
    // for a missing folder.
    testing_support::MakeFolder(temp / "dotted.folder");
    const std::string path = temp / GetParam().file;
    CKstDBMgr store;
    const int id = store.OpenDatabase(path);
    if (GetParam().opens) {
        EXPECT_EQ(id, 1);
        ASSERT_NE(store.GetCurrentEngine(), nullptr);
        EXPECT_EQ(store.GetCurrentEngine()->GetID(), 1);
        EXPECT_TRUE(Exists(path));
    } else {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(store.GetCurrentEngine(), nullptr);
        EXPECT_FALSE(Exists(path));
    }
}

// The extension comes from the file name alone: the dot in dotted.folder does not count, and in
// veltrane.csv.bak the last one decides.
const ExtensionCase extensionCases[] = {
    {"LowerCase", "veltrane.csv", true},
    {"UpperCase", "veltrane.CSV", true},
    {"MixedCase", "veltrane.cSv", true},
    {"Kst", "veltrane.kst", false},
    {"Txt", "veltrane.txt", false},
    {"CsvFollowedByMore", "veltrane.csv.bak", false},
    {"NoExtension", "veltrane", false},
    {"DottedFolderExtensionlessFile", "dotted.folder/veltrane", false},
    {"DottedFolderCsvFile", "dotted.folder/veltrane.csv", true},
};

INSTANTIATE_TEST_SUITE_P(Paths, OpenDatabaseExtension, testing::ValuesIn(extensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableStore, SecondDatabaseGetsId2AndEveryTableIsSavedWhenTheStoreGoes) {
    TempFolder temp;
    {
        CKstDBMgr store;
        ASSERT_EQ(store.OpenDatabase(temp / "first.csv"), 1);
        // The store keeps earlier engines open, so this pointer stays valid after the second open,
        // until the store itself goes.
        CKstDBEng* first = store.GetCurrentEngine();
        ASSERT_EQ(store.OpenDatabase(temp / "second.csv"), 2);
        CKstDBEng* second = store.GetCurrentEngine();
        EXPECT_EQ(second->GetID(), 2);
        EXPECT_NE(first, second);

        first->GetFile()->AddRecord(Record({"one"}));
        second->GetFile()->AddRecord(Record({"two"}));
        // Still empty as created, because adding a record does not write.
        EXPECT_EQ(ReadFile(temp / "first.csv"), "");
    }
    EXPECT_EQ(ReadFile(temp / "first.csv"), "\r\n\"one\"\r\n");
    EXPECT_EQ(ReadFile(temp / "second.csv"), "\r\n\"two\"\r\n");
}

TEST(TableStore, FailedOpenKeepsTheCurrentDatabaseAndUsesNoId) {
    TempFolder temp;
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(temp / "first.csv"), 1);
    // A missing folder is not created, so this fails although the extension is right. The ids run
    // 1, 0, 0, 2: neither failure uses one up.
    EXPECT_EQ(store.OpenDatabase(temp / "missing/folder.csv"), 0);
    EXPECT_EQ(store.OpenDatabase(temp / "first.kst"), 0);
    ASSERT_NE(store.GetCurrentEngine(), nullptr);
    EXPECT_EQ(store.GetCurrentEngine()->GetID(), 1);
    EXPECT_EQ(store.OpenDatabase(temp / "second.csv"), 2);
}

TEST(TableStore, EngineHandsOutTheRecordsOfItsFile) {
    TempFolder temp;
    CKstDBMgr store;
    ASSERT_EQ(store.OpenDatabase(testing_support::WriteFile(temp / "t.csv", "h\r\na\r\nb\r\n")), 1);
    CKstDBEng* engine = store.GetCurrentEngine();
    EXPECT_EQ(*engine->GetRecord(-1), KstRecord{"a"});
    EXPECT_EQ(*engine->GetRecord(-1), KstRecord{"b"});
    EXPECT_EQ(engine->GetRecord(-1), nullptr);
    // Reading by index works even after the sequence has run out.
    EXPECT_EQ(*engine->GetRecord(0), KstRecord{"a"});

    // An engine without a file answers with no record instead of following the null pointer.
    CKstDBEng withoutFile(7, nullptr);
    EXPECT_EQ(withoutFile.GetRecord(-1), nullptr);
}

}  // namespace
