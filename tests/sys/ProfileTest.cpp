/*
 * Checks that settings survive a round trip through an ini file and, on Windows, through the
 * registry, both reached by the same Profile calls. Tests of saving look past the object that
 * wrote: they read the file's exact bytes, the registry value's kind, or a second Profile on the
 * same place. Defaults are chosen to differ from the stored value, so that falling back shows as a
 * failure. File tests work in a TempFolder, while registry tests first declare a
 * ScopedRegistryKey, which clears its tree before and after use.
 */
#include "sys/Profile.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <memory>
#include <string>

#ifdef _WIN32
#include "sys/RegistryProfileStore.h"
#endif
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

namespace {

using sys::Profile;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(Profile, MissingFileGivesTheDefaults) {
    TempFolder folder;
    // The parent folder "none" is missing too, so reading must cope with more than an absent file.
    const Profile profile(folder / "none/veltrane.ini");
    EXPECT_EQ(profile.GetProfileString("Config", "DataBase", "veltrane.csv"), "veltrane.csv");
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "RECURSIVEDIR", 1), 1);
}

TEST(Profile, SectionsAndKeysIgnoreLetterCase) {
    TempFolder folder;
    const std::string path = WriteFile(folder / "p.ini", "[Config]\nDataBase=t.csv\n");
    Profile profile(path);
    EXPECT_EQ(profile.GetProfileString("CONFIG", "DATABASE", "x"), "t.csv");
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));
    // One section: the written value joins the one already in the file.
    EXPECT_EQ(ReadFile(path), "[Config]\nDataBase=t.csv\nWITHNAME=1\n");
    // A fresh Profile has only the file to go by, so the value must have reached the disk.
    EXPECT_EQ(Profile(path).GetProfileInt("config", "withname", 0), 1);
}

TEST(Profile, WritesCreateTheFolderAndReplaceTheOldValue) {
    TempFolder folder;
    const std::string path = folder / "new/veltrane/veltrane.ini";
    Profile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "SHOWFULLPATH", 1));
    // The second write has to change the line in place; appending would leave two SHOWFULLPATH
    // lines in the file compared below.
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "SHOWFULLPATH", 0));
    EXPECT_EQ(ReadFile(path), "[CONFIG]\nSHOWFULLPATH=0\n");
    EXPECT_EQ(Profile(path).GetProfileInt("CONFIG", "SHOWFULLPATH", 1), 0);
}

TEST(Profile, ValuesThatAreNoWholeNumberGiveTheDefault) {
    TempFolder folder;
    const std::string path =
        WriteFile(folder / "p.ini", "[CONFIG]\nA=yes\nB=\nC=12x\nD=-3\nE= 7 \n");
    const Profile profile(path);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "A", 5), 5);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "B", 5), 5);
    // Trailing characters spoil the whole value: "12x" gives the default 5, not 12.
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "C", 5), 5);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "D", 5), -3);
    // Blanks around a number do not count against it, so " 7 " reads as 7.
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "E", 5), 7);
}

TEST(Profile, UnwritableFileIsReportedAndTheValueStillReads) {
    TempFolder folder;
    // A plain file stands where the parent folder would go, so the save fails even for a user whom
    // permission bits would not stop.
    WriteFile(folder / "blocker", "a file where a folder should be");
    Profile profile(folder / "blocker/veltrane.ini");
    // False tells of the failed save only; the object keeps the new value, so the next line reads
    // 1 and not the default 0.
    EXPECT_FALSE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "WITHNAME", 0), 1);
}

TEST(Profile, AWriteLeavesNoTemporaryBehind) {
    TempFolder folder;
    const std::string path = WriteFile(folder / "veltrane.ini", "[Config]\nDataBase=t.csv\n");
    Profile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WITHNAME", 0));
    // Listing the folder after two saves catches a leftover under whatever name it was given.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename(), "veltrane.ini");
    }
    EXPECT_EQ(ReadFile(path), "[Config]\nDataBase=t.csv\nWITHNAME=0\n");
}

TEST(Profile, AnEmptyPathReadsAsEmptyAndCannotBeSaved) {
    Profile profile("");
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "WITHNAME", 3), 3);
    EXPECT_FALSE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));
}

#ifndef _WIN32
using testing_support::ScopedVariable;

TEST(Profile, AWriteKeepsTheFilesPermissions) {
    TempFolder folder;
    const std::string path = WriteFile(folder / "veltrane.ini", "[Config]\n");
    // A mode that new files seldom get by default, so a replacement file that did not take over
    // the old one's mode would show.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Profile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type, which st_mode holds beside the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The order of choice is an absolute XDG_CONFIG_HOME, then .config under HOME, then an empty path,
// which a Profile reads as empty and cannot save.
TEST(Profile, DefaultPathFollowsXdgConfigHome) {
    {
        ScopedVariable config("XDG_CONFIG_HOME", std::string("/tmp/cfg"));
        EXPECT_EQ(Profile::DefaultPath(), "/tmp/cfg/veltrane/veltrane.ini");
    }
    // A relative value counts as if it were not set. It stays in force to the end of the test, so
    // both HOME cases below run with it.
    ScopedVariable config("XDG_CONFIG_HOME", std::string("relative"));
    {
        ScopedVariable home("HOME", std::string("/home/u"));
        EXPECT_EQ(Profile::DefaultPath(), "/home/u/.config/veltrane/veltrane.ini");
    }
    ScopedVariable home("HOME", std::nullopt);
    EXPECT_EQ(Profile::DefaultPath(), "");
}
#endif

#ifdef _WIN32
// A key of the test's own under the program's company key, removed with everything under it.
class ScopedRegistryKey {
public:
    // Removing first clears what a run that broke off may have left under the same path.
    explicit ScopedRegistryKey(std::string keyPath) : path(std::move(keyPath)) { Remove(); }
    ~ScopedRegistryKey() { Remove(); }
    // A copy's destructor would remove the tree while the other object still relies on it.
    ScopedRegistryKey(const ScopedRegistryKey&) = delete;
    ScopedRegistryKey& operator=(const ScopedRegistryKey&) = delete;

    const std::string& Path() const { return path; }

private:
    // The result is ignored because the key is often missing, as on first use. Everything below
    // the path goes, so it must name a key that only the tests use.
    void Remove() const { ::RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }

    std::string path;
};

// The kind the registry holds a value as; REG_NONE when it is missing.
DWORD KindOf(const std::string& key, const char* name) {
    DWORD kind = REG_NONE;
    // RRF_RT_ANY accepts a value of whatever kind, and the null data and size pointers ask for the
    // kind alone.
    if (::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &kind, nullptr, nullptr) !=
        ERROR_SUCCESS) {
        return REG_NONE;
    }
    return kind;
}

void SetString(const std::string& key, const char* name, const std::string& text) {
    // The size of a REG_SZ value includes the closing null, hence the one added. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, text.c_str(),
                                static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
}

// The process id keeps test runs going on at the same time out of each other's keys.
std::string TestKey() {
    return "Software\\PELLUCID FORGE\\veltrane-test-" + std::to_string(::GetCurrentProcessId());
}

TEST(RegistryProfile, ConfigInAnyLetterCaseIsOneKeyWithNumbersAndStrings) {
    const ScopedRegistryKey key(TestKey());
    // A name outside code page 932 (é) beside one whose character ends in a backslash's byte there
    // (表): the registry's UTF-16 holds both, and so does the programs' code page, UTF-8.
    SetString(key.Path() + "\\Config", "DataBase", "写真表_café.csv");
    // The key is declared before the profile and so destroyed after it, which keeps the tree in
    // place while the profile is in use.
    Profile profile(std::make_unique<sys::RegistryProfileStore>(key.Path()));
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));

    EXPECT_EQ(KindOf(key.Path() + "\\config", "withname"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(profile.GetProfileInt("Config", "WithName", 0), 1);
    EXPECT_EQ(profile.GetProfileString("CONFIG", "DATABASE", "veltrane.csv"), "写真表_café.csv");
    EXPECT_EQ(Profile(std::make_unique<sys::RegistryProfileStore>(key.Path()))
                  .GetProfileInt("config", "WITHNAME", 0),
              1);
}

TEST(RegistryProfile, MissingValuesAndValuesOfAnotherKindGiveTheDefault) {
    const ScopedRegistryKey key(TestKey());
    SetString(key.Path() + "\\CONFIG", "RECURSIVEDIR", "0");
    Profile profile(std::make_unique<sys::RegistryProfileStore>(key.Path()));
    ASSERT_TRUE(profile.WriteProfileInt("Config", "Number", 7));
    // The text "0" is not converted to a number: the answer is the default 1. The next line shows
    // the same the other way round, where the number 7 does not read as "7".
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "RECURSIVEDIR", 1), 1);
    EXPECT_EQ(profile.GetProfileString("Config", "Number", "none"), "none");
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "SHOWFULLPATH", 1), 1);
    EXPECT_EQ(profile.GetProfileString("Other", "DataBase", "veltrane.csv"), "veltrane.csv");
}

// The user's profile is named after the program file, as the system's programs name theirs.
TEST(RegistryProfile, TheUsersProfileIsUnderTheCompanyAndTheProgramsName) {
    // The last part has to match the test program's own file name, so renaming that program means
    // changing this path.
    const ScopedRegistryKey key("Software\\PELLUCID FORGE\\veltrane_sys_tests");
    Profile profile = Profile::ForUser();
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "SHOWFULLPATH", 0));
    EXPECT_EQ(KindOf(key.Path() + "\\CONFIG", "SHOWFULLPATH"), static_cast<DWORD>(REG_DWORD));
}
#endif

}  // namespace
