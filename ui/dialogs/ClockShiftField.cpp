/*
 * Edits several clock shifts through one text box. texts holds one string per entry of the choice,
 * entry 0 for every file and entry i + 1 for models[i], and shown tells which of them the box
 * displays. Fill builds the entries, Switch stores the box's text before showing another, and Read
 * stores it once more and parses those that are not empty.
 */
#include "ui/dialogs/ClockShiftField.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "ui/controls/ExStatic.h"
#include "ui/toolkit/GrowToText.h"
#include "ui/toolkit/Texts.h"
#include "ui/toolkit/WxText.h"

ClockShiftField::ClockShiftField(wxWindow& parent, int y) {
    const auto at = [&parent](int x, int top) {
        return parent.ConvertDialogToPixels(wxPoint(x, top));
    };
    const auto size = [&parent](int width, int height) {
        return parent.ConvertDialogToPixels(wxSize(width, height));
    };
    auto* label = new CExStatic(&parent, kLabelId, ui::ToWx(ui::texts::ShiftLabel()), at(7, y + 2),
                                size(40, 8));
    ui::GrowToText(*label);
    target = new wxChoice(&parent, kTargetId, at(48, y), wxSize(size(68, 12).GetWidth(), -1));
    shift = new wxTextCtrl(&parent, kShiftId, wxString(), at(120, y), size(54, 14));
    auto* example = new CExStatic(&parent, kExampleId, ui::ToWx(ui::texts::ShiftExample()),
                                  at(48, y + 16), size(126, 8));
    ui::GrowToText(*example);
    target->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Switch(); });
    // Gives texts its entry 0, which Switch and Read index even when the owner has not filled the
    // field yet.
    Fill({}, {}, {});
}

void ClockShiftField::Fill(const ClockShifts& given, const std::vector<std::string>& found,
                           const std::map<std::string, std::int64_t, std::less<>>& remembered) {
    models = found;
    texts.assign(1, given.everyFile != 0 ? FormatClockShift(given.everyFile) : std::string());
    target->Clear();
    target->Append(ui::ToWx(ui::texts::ShiftEveryFile()));
    for (const std::string& model : models) {
        target->Append(ui::ToWx(model));
        std::optional<std::int64_t> seconds;
        for (const ClockShifts::ModelShift& shifted : given.models) {
            if (shifted.model == model) {
                seconds = shifted.seconds;
            }
        }
        // A shift given for the model wins, even one of 0, which shows as empty text; the
        // remembered one is only a fallback.
        if (!seconds) {
            if (const auto offered = remembered.find(model); offered != remembered.end()) {
                seconds = offered->second;
            }
        }
        texts.push_back(seconds && *seconds != 0 ? FormatClockShift(*seconds) : std::string());
    }
    shown = 0;
    target->SetSelection(0);
    shift->ChangeValue(ui::ToWx(texts[0]));
    // Its place is for a short word at 96 dpi: a denser screen or a model's name needs more room.
    target->InvalidateBestSize();
    ui::GrowToText(*target);
}

void ClockShiftField::Switch() {
    texts[static_cast<std::size_t>(shown)] = ui::FromWx(shift->GetValue());
    // GetSelection is -1 with nothing selected, which falls back to entry 0.
    shown = std::max(0, target->GetSelection());
    shift->ChangeValue(ui::ToWx(texts[static_cast<std::size_t>(shown)]));
}

std::optional<ClockShifts> ClockShiftField::Read(std::string& notRead) {
    // The box may have been typed into since the last Switch, so texts does not have its text yet.
    texts[static_cast<std::size_t>(shown)] = ui::FromWx(shift->GetValue());
    ClockShifts shifts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        if (text.empty()) {
            continue;
        }
        const auto seconds = ParseClockShift(text);
        // The first text that does not parse ends the reading, and no shifts are returned, not
        // even those already parsed.
        if (!seconds) {
            notRead = text;
            return std::nullopt;
        }
        if (i == 0) {
            shifts.everyFile = *seconds;
        } else {
            // texts has one entry more than models: texts[2] belongs to models[1].
            shifts.models.push_back({models[i - 1], *seconds});
        }
    }
    return shifts;
}
