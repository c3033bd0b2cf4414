#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempFolder.h"
#include "ui/Profile.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(Profile, MissingFileGivesTheDefaults) {
    TempFolder folder;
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
    EXPECT_EQ(Profile(path).GetProfileInt("config", "withname", 0), 1);
}

TEST(Profile, WritesCreateTheFolderAndReplaceTheOldValue) {
    TempFolder folder;
    const std::string path = folder / "new/veltrane/veltrane.ini";
    Profile profile(path);
    ASSERT_TRUE(profile.WriteProfileInt("CONFIG", "SHOWFULLPATH", 1));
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
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "C", 5), 5);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "D", 5), -3);
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "E", 5), 7);
}

TEST(Profile, UnwritableFileIsReportedAndTheValueStillReads) {
    TempFolder folder;
    WriteFile(folder / "blocker", "a file where a folder should be");
    Profile profile(folder / "blocker/veltrane.ini");
    EXPECT_FALSE(profile.WriteProfileInt("CONFIG", "WITHNAME", 1));
    EXPECT_EQ(profile.GetProfileInt("CONFIG", "WITHNAME", 0), 1);
}

TEST(Profile, DefaultPathFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(Profile::DefaultPath(), "/tmp/cfg/veltrane/veltrane.ini");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/u", 1);
    EXPECT_EQ(Profile::DefaultPath(),
              std::string(std::getenv("HOME")) + "/.config/veltrane/veltrane.ini");
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
