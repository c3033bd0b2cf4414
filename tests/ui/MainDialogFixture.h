#pragma once

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>

#include <memory>
#include <optional>

#include "store/KstDatabase.h"
#include "sys/Profile.h"
#include "tests/support/ProgramHome.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/window/FakePrompter.h"
#include "ui/controls/FileListBox.h"
#include "ui/controls/PathChoice.h"
#include "ui/mainwindow/DialogIds.h"
#include "ui/mainwindow/VeltraneDlg.h"

namespace testing_support {

// 2004-01-23 10:23:34 UTC and the two following minutes.
inline constexpr std::int64_t kFirst = 1074853414;

// Lets the toolkit take the keys and clicks sent through the system (wxUIActionSimulator), and
// whatever follows from them. Wine's yield leaves such input in the queue: an event loop of its
// own takes it.
inline void SettleInput() {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 20; ++i) {
        while (loop.Pending()) {
            loop.Dispatch();
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// One line of the table file as the store writes it.
inline std::string Record(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "\"" : ",\"") + field + "\"";
    }
    return line + "\r\n";
}

// The main window over a temporary profile and table file, answered by a fake prompter.
class MainDialogTest : public testing::Test {
protected:
    // The table's folder exists, as the application makes sure it does.
    MainDialogTest() : profile(home / "config/veltrane/veltrane.ini") { MakeFolder(home / "data"); }

    ~MainDialogTest() override { CloseDialog(); }

    CVeltraneDlg& Open(const std::vector<std::string>& parameters) {
        store = std::make_unique<CKstDBMgr>();
        EXPECT_NE(store->OpenDatabase(TablePath()), 0);
        dialog = new CVeltraneDlg(nullptr, parameters, profile, *store);
        dialog->Show();
        // A long first plan (thousands of files under Wine) comes after the window opened.
        while (dialog->Planning()) {
            wxTheApp->Yield(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return *dialog;
    }

    // Destroys the window and the store, which writes the table file back.
    void CloseDialog() {
        if (dialog != nullptr) {
            dialog->Destroy();
            dialog = nullptr;
        }
        store.reset();
    }

    void Press(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog->FindWindow(id));
        dialog->ProcessWindowEvent(click);
    }

    // Selects item index of the list id and sends the selection change, as a person does.
    void Choose(int id, int index) {
        auto* list = static_cast<PathChoice*>(dialog->FindWindow(id));
        list->SelectItem(index);
        wxCommandEvent change(wxEVT_CHOICE, id);
        change.SetEventObject(list);
        change.SetInt(index);
        list->GetEventHandler()->ProcessEvent(change);
    }

    // The first cell of every row: the source paths, in list order.
    std::vector<std::string> Sources() {
        std::vector<std::string> texts;
        for (int i = 0; i < dialog->ListView().GetCount(); ++i) {
            texts.push_back(Cell(i, 0));
        }
        return texts;
    }

    std::string TablePath() const { return home / "data/veltrane.csv"; }

    std::vector<std::string> Texts(const PathChoice& list) const {
        std::vector<std::string> texts;
        for (int i = 0; i < list.ItemCount(); ++i) {
            texts.push_back(list.ItemText(i));
        }
        return texts;
    }

    std::string Cell(int row, int cell) {
        return dialog->ListView().GetRow(row).cells.at(static_cast<std::size_t>(cell)).text;
    }

    TimeZone utc{"UTC"};
    TempFolder home;
    // The run journals go to the program's data folder.
    ProgramHome programHome;
    TempFolder photos;
    sys::Profile profile;
    std::unique_ptr<CKstDBMgr> store;
    CVeltraneDlg* dialog = nullptr;
    FakePrompter prompter;
    ui::ScopedPrompter scoped{prompter};
};

}  // namespace testing_support
