#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>

#include "ui/toolkit/Prompter.h"
#include "ui/toolkit/WxText.h"

namespace testing_support {

// Answers the program's message boxes, folder choosers, modal dialogs and menus in place of a
// person, and remembers what was asked.
class FakePrompter final : public ui::IPrompter {
public:
    struct Question {
        std::string text;
        ui::Buttons buttons;
        ui::Icon icon;
    };
    struct FolderQuestion {
        std::string title;
        std::string startFolder;
    };
    // What a shown menu offered: each item's id, label and check mark (separators have id
    // wxID_SEPARATOR).
    struct MenuItem {
        int id;
        std::string label;
        bool checked;
    };
    struct ShownMenu {
        wxPoint position;
        std::vector<MenuItem> items;
    };

    explicit FakePrompter(std::deque<ui::Answer> answers = {}) : answers(std::move(answers)) {}

    ui::Answer MessageBox(const std::string& text, ui::Buttons buttons, ui::Icon icon) override {
        asked.push_back({text, buttons, icon});
        if (whileAsking) {
            whileAsking();
        }
        if (answers.empty()) {
            return buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Ok;
        }
        const ui::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // The next of folders, or "" (cancelled) when none is left.
    std::string ChooseFolder(wxWindow*, const std::string& title,
                             const std::string& startFolder) override {
        folderQuestions.push_back({title, startFolder});
        if (whileChoosing) {
            whileChoosing();
        }
        if (folders.empty()) {
            return {};
        }
        std::string folder = folders.front();
        folders.pop_front();
        return folder;
    }

    // Hands the dialog, not shown, to the next of onModal, which acts in place of the person and
    // returns the result; without one, the dialog is cancelled.
    int ShowModal(wxDialog& dialog) override {
        ++modalCount;
        if (onModal.empty()) {
            return wxID_CANCEL;
        }
        auto act = std::move(onModal.front());
        onModal.pop_front();
        return act(dialog);
    }

    // The next of menuChoices, or wxID_NONE (closed without a choice).
    int PopupMenu(wxWindow&, wxMenu& menu, const wxPoint& position) override {
        ShownMenu shown{position, {}};
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            shown.items.push_back({item->GetId(), ui::FromWx(item->GetItemLabel()),
                                   item->IsCheckable() && item->IsChecked()});
        }
        menus.push_back(shown);
        if (menuChoices.empty()) {
            return wxID_NONE;
        }
        const int choice = menuChoices.front();
        menuChoices.pop_front();
        return choice;
    }

    std::deque<ui::Answer> answers;
    // Looks at the window while a box is up, as the person who answers it would.
    std::function<void()> whileAsking;
    std::vector<Question> asked;
    std::deque<std::string> folders;
    // Acts while a folder chooser is up, as the person who answers it would.
    std::function<void()> whileChoosing;
    std::vector<FolderQuestion> folderQuestions;
    std::deque<std::function<int(wxDialog&)>> onModal;
    int modalCount = 0;
    std::deque<int> menuChoices;
    std::vector<ShownMenu> menus;
};

}  // namespace testing_support
