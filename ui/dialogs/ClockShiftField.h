#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plan/ClockShift.h"

class wxChoice;
class wxPoint;
class wxTextCtrl;
class wxWindow;

// The settings' clock shift: a choice of what it shifts (every file, or the photos of one camera
// model the plan met) and the shift for it, written as veltrane-cli's --shift takes it, with its
// example beside it. Each entry of the choice keeps its own text while another is shown.
class ClockShiftField {
public:
    static constexpr int kTargetId = 1040;
    static constexpr int kShiftId = 1041;
    static constexpr int kLabelId = 1042;
    static constexpr int kExampleId = 1043;

    // Makes the controls on parent, their top at y (dialog units).
    ClockShiftField(wxWindow& parent, int y);

    // Shows given (the shifts the window holds) for models (the plan's camera models); a model
    // given none shows the shift remembered for it, when there is one (offered again). The choice
    // widens to show its longest entry whole: the dialog is laid out again after.
    void Fill(const ClockShifts& given, const std::vector<std::string>& models,
              const std::map<std::string, std::int64_t, std::less<>>& remembered);

    // The shifts written; nothing when a text does not read, and then the text that does not,
    // in notRead. An empty text is no shift.
    std::optional<ClockShifts> Read(std::string& notRead);

private:
    void Switch();

    wxChoice* target = nullptr;
    wxTextCtrl* shift = nullptr;
    std::vector<std::string> models;  // entry i + 1 of the choice
    std::vector<std::string> texts;   // of each entry, the shown one's as it was last shown
    int shown = 0;
};
