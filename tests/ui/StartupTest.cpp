#include <gtest/gtest.h>

#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <optional>
#include <string>

#include "FakePrompter.h"
#include "GtkSettings.h"
#include "app/VeltraneApp.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::Exists;
using testing_support::FakePrompter;
using testing_support::ReadFile;
using testing_support::ScopedVariable;
using testing_support::TempFolder;
using testing_support::WriteFile;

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
    std::string profile;  // the profile file's text; empty: no profile file
    const char* tableName;
};

void PrintTo(const StartupCase& value, std::ostream* out) {
    *out << value.name;
}

class Startup : public testing::TestWithParam<StartupCase> {};

// The program opens (and so creates) its table in the user's data folder under the name the
// profile gives, and starting writes nothing to the profile.
TEST_P(Startup, OpensTheNamedTableInTheDataFolderAndLeavesTheProfileAlone) {
    TempFolder home;
    ScopedVariable data("XDG_DATA_HOME", home / "data");
    ScopedVariable config("XDG_CONFIG_HOME", home / "config");
    const std::string profilePath = home / "config/veltrane/veltrane.ini";
    if (!GetParam().profile.empty()) {
        WriteFile(profilePath, GetParam().profile);
    }
    {
        KeepsTheRunningApp keep;
        CVeltraneApp app({});
        ASSERT_TRUE(app.OnInit());
        EXPECT_NE(app.Store().GetCurrentEngine(), nullptr);
    }
    EXPECT_TRUE(Exists(home / (std::string("data/veltrane/") + GetParam().tableName)));
    if (GetParam().profile.empty()) {
        EXPECT_FALSE(Exists(profilePath));
    } else {
        EXPECT_EQ(ReadFile(profilePath), GetParam().profile);
    }
}

INSTANTIATE_TEST_SUITE_P(
    App, Startup,
    testing::Values(StartupCase{"FirstStart", "", "veltrane.csv"},
                    StartupCase{"NamedInTheProfile", "[Config]\nDataBase=trips.csv\n", "trips.csv"},
                    StartupCase{"SectionInOtherLetterCase", "[CONFIG]\nDataBase=Trips.CSV\n",
                                "Trips.CSV"}),
    [](const testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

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
// language only once the program has taken the user's locale.
TEST(App, TakesTheUsersLanguageForTheToolkitsOwnTexts) {
    TempFolder home;
    ScopedVariable data("XDG_DATA_HOME", home / "data");
    ScopedVariable config("XDG_CONFIG_HOME", home / "config");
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

// A table that stands there but cannot be read is reported once, and nothing is saved over it.
TEST(App, ATableThatCannotBeReadIsReportedOnceAndLeftAlone) {
    TempFolder home;
    ScopedVariable data("XDG_DATA_HOME", home / "data");
    ScopedVariable config("XDG_CONFIG_HOME", home / "config");
    const std::string table = home / "data/veltrane/veltrane.csv";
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
