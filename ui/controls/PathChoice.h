#pragma once

#include <optional>
#include <string>
#include <vector>

#include <wx/choice.h>

#include "plan/DestinationChoice.h"

// A drop-down list that cannot be typed into, whose items are paths kept as the bytes they
// were given, each with a 32-bit value. While its list is dropped down the lines under the
// user's keys stay as they are: items set meanwhile are shown once it closes up.
class PathChoice : public wxChoice {
public:
    PathChoice(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);
    ~PathChoice() override;

    // Replaces all items at once: the control measures and draws itself once, not once an item.
    // While the list is dropped down they wait until it closes up.
    void SetItems(const std::vector<ChoiceItem>& items);
    // Appends an item; returns its index.
    int AddItem(const std::string& text, int value);
    // The items shown, which a pick from the list is one of.
    int ItemCount() const { return static_cast<int>(texts.size()); }
    // index must be below ItemCount().
    const std::string& ItemText(int index) const { return texts[static_cast<std::size_t>(index)]; }
    int ItemValue(int index) const { return values[static_cast<std::size_t>(index)]; }
    void SetItemValue(int index, int value) { values[static_cast<std::size_t>(index)] = value; }
    // Selects the item at index; an index outside the list selects nothing. Of items still
    // waiting to be shown, selects among those.
    void SelectItem(int index);
    // The selected index of the items shown, or -1.
    int SelectedItem() const { return GetSelection(); }
    // Whether the list is dropped down now.
    bool DroppedDown() const { return droppedDown; }

#ifdef __WXMSW__
    // Windows tells the list's dropping down and closing up only as the control's commands.
    bool MSWCommand(WXUINT param, WXWORD id) override;
#endif

private:
    struct Waiting {
        std::vector<ChoiceItem> items;
        int selection = -1;
    };

    void ShowItems(const std::vector<ChoiceItem>& items);
    // Shows the items set while the list was dropped down, once it is closed.
    void ShowWaitingItems();

    std::vector<std::string> texts;
    std::vector<int> values;
    bool droppedDown = false;
    std::optional<Waiting> waiting;
};
