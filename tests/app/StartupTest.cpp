#include <gtest/gtest.h>

#ifndef _WIN32
#include <libintl.h>
#endif

#include <clocale>
#include <filesystem>
#include <optional>
#include <string>

#include "app/VeltraneApp.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/window/FakePrompter.h"
#include "tests/support/window/GtkSettings.h"

namespace {

using testing_support::Exists;
using testing_support::FakePrompter;
using testing_support::ProgramHome;
using testing_support::ScopedVariable;
using testing_support::TempFolder;

// An application object makes itself the running one; the tests' own is put back afterwards.
class KeepsTheRunningApp {
public:
    KeepsTheRunningApp() : running(wxApp::GetInstance()) {}
    ~KeepsTheRunningApp() { wxApp::SetInstance(running); }
    KeepsTheRunningApp(const KeepsTheRunningApp&) = delete;
    KeepsTheRunningApp& operator=(const KeepsTheRunningApp&) = delete;

private:
    wxAppConsole* running;
};

struct StartupCase {
    const char* name;
    const char* section;  // where the profile names the table; null: no profile yet
    const char* tableName;
};

void PrintTo(const StartupCase& value, std::ostream* out) {
    *out << value.name;
}

class Startup : public testing::TestWithParam<StartupCase> {};

// The program opens (and so creates) its table in its data folder under the name the profile
// gives, and starting writes nothing to the profile.
TEST_P(Startup, OpensTheNamedTableInTheDataFolderAndLeavesTheProfileAlone) {
    ProgramHome home;
    if (GetParam().section != nullptr) {
        home.SetProfileString(GetParam().section, "DataBase", GetParam().tableName);
    }
    const std::string profileBefore = home.ProfileContents();
    {
        KeepsTheRunningApp keep;
        CVeltraneApp app({});
        ASSERT_TRUE(app.OnInit());
        EXPECT_NE(app.Store().GetCurrentEngine(), nullptr);
    }
    EXPECT_TRUE(Exists(home.DataFolder() + GetParam().tableName));
    EXPECT_EQ(home.ProfileContents(), profileBefore);
}

INSTANTIATE_TEST_SUITE_P(
    App, Startup,
    testing::Values(StartupCase{"FirstStart", nullptr, "veltrane.csv"},
                    StartupCase{"NamedInTheProfile", "Config", "trips.csv"},
                    StartupCase{"SectionInOtherLetterCase", "CONFIG", "Trips.CSV"}),
    [](const testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

// The folder ends at the last separator of the system's syntax, a backslash on Windows.
TEST(App, KnowsTheFolderOfItsProgramFile) {
    ProgramHome home;
    KeepsTheRunningApp keep;
    CVeltraneApp app({});
    ASSERT_TRUE(app.OnInit());
    EXPECT_TRUE(Exists(app.ProgramDirectory() + VELTRANE_TEST_PROGRAM_NAME))
        << app.ProgramDirectory();
}

#ifndef _WIN32
// Windows keeps the table beside the program, a folder that is always there.
TEST(App, WithoutADataFolderNoTableIsOpenedAnywhere) {
    TempFolder home;
    ScopedVariable data("XDG_DATA_HOME", std::nullopt);
    ScopedVariable homeVariable("HOME", std::nullopt);
    ScopedVariable config("XDG_CONFIG_HOME", home / "config");
    {
        KeepsTheRunningApp keep;
        CVeltraneApp app({});
        ASSERT_TRUE(app.OnInit());
        EXPECT_EQ(app.Store().GetCurrentEngine(), nullptr);
    }
    EXPECT_FALSE(Exists("veltrane.csv")) << "nothing in the working folder";
}

// Message boxes and the folder chooser are the toolkit's own: their buttons speak the user's
// language only once the program has taken the user's locale. (Windows draws them itself.)
TEST(App, TakesTheUsersLanguageForTheToolkitsOwnTexts) {
    ProgramHome home;
    ScopedVariable all("LC_ALL", "ja_JP.UTF-8");
    ScopedVariable language("LANGUAGE", std::nullopt);
    ScopedVariable module("GTK_IM_MODULE", std::nullopt);
    ScopedVariable modifiers("XMODIFIERS", std::nullopt);
    {
        KeepsTheRunningApp keep;
        CVeltraneApp app({});
        ASSERT_TRUE(app.OnInit());
        EXPECT_EQ(std::string(std::setlocale(LC_MESSAGES, nullptr)).substr(0, 5), "ja_JP");
        EXPECT_EQ(std::string(dgettext("gtk30", "_Cancel")), "キャンセル(_C)");
        EXPECT_EQ(std::string(dgettext("gtk30", "_Yes")), "はい(_Y)");
        // Without an input method server, the X input method would black out the focused button.
        EXPECT_EQ(testing_support::InputMethodModule(), "gtk-im-context-simple");
    }
    EXPECT_EQ(std::string(std::setlocale(LC_MESSAGES, nullptr)), "C");
}
#endif

// A table that stands there but cannot be read is reported once, and nothing is saved over it.
TEST(App, ATableThatCannotBeReadIsReportedOnceAndLeftAlone) {
    ProgramHome home;
    const std::string table = home.DataFolder() + "veltrane.csv";
    testing_support::MakeFolder(table + "/inside");  // there, but no file to read
    FakePrompter prompter;
    ui::ScopedPrompter scoped(prompter);
    {
        KeepsTheRunningApp keep;
        CVeltraneApp app({});
        ASSERT_TRUE(app.OnInit());
        EXPECT_EQ(app.Store().GetCurrentEngine(), nullptr);
    }
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(prompter.asked[0].text.find(table + " を読めません"), std::string::npos)
        << prompter.asked[0].text;
    EXPECT_EQ(prompter.asked[0].buttons, ui::Buttons::Ok);
    EXPECT_TRUE(std::filesystem::is_directory(table + "/inside"));
}

}  // namespace
