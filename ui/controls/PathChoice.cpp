#include "ui/controls/PathChoice.h"

#include <string>

#include "ui/toolkit/NativeLook.h"
#include "ui/toolkit/WxText.h"

PathChoice::PathChoice(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxChoice(parent, id, position, size) {
    ui::FitDropDownToLayout(*this);
    ui::ReportDropDown(*this);
    Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
        droppedDown = true;
        event.Skip();
    });
    Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& event) {
        droppedDown = false;
        // Once the toolkit is done with the list: GTK still takes a pick from it after it closed,
        // by the line's place among the items it had.
        CallAfter(&PathChoice::ShowWaitingItems);
        event.Skip();
    });
    // A pick is one of the lines shown: it comes after any items set while they were shown, and
    // the command it starts sets the items anew.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        waiting.reset();
        event.Skip();
    });
}

PathChoice::~PathChoice() {
    ui::StopReportingDropDown(*this);
}

void PathChoice::SetItems(const std::vector<ChoiceItem>& items) {
    if (droppedDown) {
        waiting = Waiting{.items = items};
        return;
    }
    waiting.reset();
    ShowItems(items);
}

void PathChoice::ShowItems(const std::vector<ChoiceItem>& items) {
    wxArrayString shown;
    texts.clear();
    values.clear();
    for (const ChoiceItem& item : items) {
        shown.Add(ui::ToWx(item.text));
        texts.push_back(item.text);
        values.push_back(item.value);
    }
    Freeze();
    Set(shown);
    Thaw();
    ui::FitDropDownToItems(*this);
}

void PathChoice::ShowWaitingItems() {
    if (droppedDown || !waiting) {
        return;
    }
    const Waiting shown = std::move(*waiting);
    waiting.reset();
    ShowItems(shown.items);
    SelectItem(shown.selection);
}

int PathChoice::AddItem(const std::string& text, int value) {
    Append(ui::ToWx(text));
    texts.push_back(text);
    values.push_back(value);
    // With three items already there, the new one gets index 3.
    return ItemCount() - 1;
}

void PathChoice::SelectItem(int index) {
    if (waiting) {
        waiting->selection = index;
        return;
    }
    SetSelection(index >= 0 && index < ItemCount() ? index : wxNOT_FOUND);
}

#ifdef __WXMSW__
bool PathChoice::MSWCommand(WXUINT param, WXWORD id) {
    // The toolkit's own handling first: closing up, it may send the pick made with the arrows,
    // which is one of the lines still shown.
    const bool handled = wxChoice::MSWCommand(param, id);
    if (const wxEventType type = ui::DropDownEventOf(param); type != wxEVT_NULL) {
        wxCommandEvent event(type, GetId());
        event.SetEventObject(this);
        HandleWindowEvent(event);
    }
    return handled;
}
#endif
