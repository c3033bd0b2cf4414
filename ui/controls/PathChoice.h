#pragma once

#include <string>
#include <vector>

#include <wx/choice.h>

#include "plan/DestinationChoice.h"

// A drop-down list that cannot be typed into, whose items are paths kept as the bytes they
// were given, each with a 32-bit value.
class PathChoice : public wxChoice {
public:
    PathChoice(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Replaces all items at once: the control measures and draws itself once, not once an item.
    void SetItems(const std::vector<ChoiceItem>& items);
    // Appends an item; returns its index.
    int AddItem(const std::string& text, int value);
    int ItemCount() const { return static_cast<int>(texts.size()); }
    // index must be below ItemCount().
    const std::string& ItemText(int index) const { return texts[static_cast<std::size_t>(index)]; }
    int ItemValue(int index) const { return values[static_cast<std::size_t>(index)]; }
    void SetItemValue(int index, int value) { values[static_cast<std::size_t>(index)] = value; }
    // Selects the item at index; an index outside the list selects nothing.
    void SelectItem(int index);
    // The selected index, or -1.
    int SelectedItem() const { return GetSelection(); }

private:
    std::vector<std::string> texts;
    std::vector<int> values;
};
