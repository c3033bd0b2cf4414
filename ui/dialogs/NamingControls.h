#pragma once

#include <array>
#include <functional>
#include <string>

#include "plan/PlanOptions.h"

class CExStatic;
class wxChoice;
class wxDialog;
class wxRadioButton;
class wxTextCtrl;
class wxWindow;

// The settings dialog's naming controls: the five formats (1009-1013), the prefix and suffix
// (1015, 1016), each with the reason a character was refused beside it (1037, 1038), the digit
// count (1017), live for the numbered formats, the date folders (1044, labelled 1045), and one
// example line (1039) that follows every
// change. A refused character is taken back at once, so the fields always hold a good value.
class NamingControls {
public:
    static constexpr int kPrefixReasonId = 1037;
    static constexpr int kSuffixReasonId = 1038;
    static constexpr int kExampleId = 1039;
    static constexpr int kFoldersId = 1044;
    static constexpr int kFoldersLabelId = 1045;

    // Makes the controls on dialog at the layout's places (dialog units); keepsName tells
    // whether the old name is kept, for the example.
    NamingControls(wxDialog& dialog, std::function<bool()> keepsName);

    void Show(const NamingOptions& naming);
    // What the controls hold; digits stay the format's own until the user picks a count.
    NamingOptions Chosen() const;
    // How wide the longest reason for refusing a character is drawn.
    int ReasonWidth() const;
    // Shows the example of what the controls hold.
    void UpdateExample();

private:
    struct Field {
        wxTextCtrl* edit = nullptr;
        CExStatic* reason = nullptr;
        std::string good;  // the last value that was not refused
    };
    void Make(wxDialog& dialog);
    void OnText(Field& field);
    void OnFormat();
    NameFormat FormatShown() const;

    std::function<bool()> keepsName;
    std::array<wxRadioButton*, kNameFormatCount> formats{};
    Field prefix;
    Field suffix;
    wxChoice* digitCount = nullptr;
    wxChoice* dateFolders = nullptr;
    CExStatic* example = nullptr;
    int digits = 0;  // 0 until the user picks a count
};
