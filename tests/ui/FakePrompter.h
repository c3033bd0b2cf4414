#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/Prompter.h"

namespace testing_support {

// Answers the program's message boxes in place of a person, and remembers what was asked.
class FakePrompter final : public ui::IPrompter {
public:
    struct Question {
        std::string text;
        ui::Buttons buttons;
        ui::Icon icon;
    };

    explicit FakePrompter(std::deque<ui::Answer> answers = {}) : answers(std::move(answers)) {}

    ui::Answer MessageBox(const std::string& text, ui::Buttons buttons, ui::Icon icon) override {
        asked.push_back({text, buttons, icon});
        if (answers.empty()) {
            return buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Ok;
        }
        const ui::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<ui::Answer> answers;
    std::vector<Question> asked;
};

}  // namespace testing_support
