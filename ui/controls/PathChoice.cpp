/*
 * Fills a drop-down and keeps two lists beside it, the original text and the value of each item,
 * in the order of the control's items. An index therefore means the same item in all three, so
 * adding or replacing must change them together.
 */
#include "ui/controls/PathChoice.h"

#include <string>

#include "ui/toolkit/NativeLook.h"
#include "ui/toolkit/WxText.h"

PathChoice::PathChoice(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxChoice(parent, id, position, size) {
    ui::FitDropDownToLayout(*this);
}

void PathChoice::SetItems(const std::vector<ChoiceItem>& items) {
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

int PathChoice::AddItem(const std::string& text, int value) {
    Append(ui::ToWx(text));
    texts.push_back(text);
    values.push_back(value);
    // With three items already there, the new one gets index 3.
    return ItemCount() - 1;
}

void PathChoice::SelectItem(int index) {
    SetSelection(index >= 0 && index < ItemCount() ? index : wxNOT_FOUND);
}
