/*
 * Keeps the drop-down's items and the texts and values vectors in step, so one index reaches all
 * three.
 */
#include "ui/PathChoice.h"

#include "ui/WxText.h"

PathChoice::PathChoice(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxChoice(parent, id, position, size) {}

void PathChoice::ClearItems() {
    Clear();
    texts.clear();
    values.clear();
}

int PathChoice::AddItem(const std::string& text, int value) {
    Append(ui::ToWx(text));
    texts.push_back(text);
    values.push_back(value);
    return ItemCount() - 1;
}

void PathChoice::SelectItem(int index) {
    // An index out of range, such as -1, clears the selection.
    SetSelection(index >= 0 && index < ItemCount() ? index : wxNOT_FOUND);
}
