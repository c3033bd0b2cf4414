#include "ui/ListBoxViewWin32.h"

#include <utility>

ListBoxViewWin32::~ListBoxViewWin32() {
    Detach();
}

void ListBoxViewWin32::Attach(FileListBox& control) {
    listBox = &control;
    listBox->ShowRows(&rows);
}

void ListBoxViewWin32::Detach() {
    if (listBox != nullptr) {
        listBox->ShowRows(nullptr);
        listBox = nullptr;
    }
}

void ListBoxViewWin32::Clear() {
    rows.clear();
    listBox->SyncItemCount();
    listBox->ClearColumnWidths();
    listBox->Refresh();
}

int ListBoxViewWin32::AddRow(ListRow row) {
    rows.push_back(std::move(row));
    // The list box takes the new count when it is next idle or asked to draw: telling it on
    // every row would redo its scroll bars once a row.
    return static_cast<int>(rows.size()) - 1;
}

void ListBoxViewWin32::SetColumnWidth(int column, int width) {
    listBox->SyncItemCount();
    listBox->SetColumnWidth(column, width);
}

void ListBoxViewWin32::Redraw() {
    listBox->SyncItemCount();
    listBox->Refresh(true);
    listBox->Update();
}

void ListBoxViewWin32::RemoveRowsBySelection(bool selected, std::set<std::string>& removedTexts) {
    listBox->SyncItemCount();
    std::vector<ListRow> kept;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (listBox->IsSelected(i) == selected) {
            removedTexts.insert(rows[i].cells.empty() ? std::string() : rows[i].cells[0].text);
        } else {
            kept.push_back(std::move(rows[i]));
        }
    }
    rows = std::move(kept);
    // The kept rows come back unselected, as the items of a refilled list box do.
    listBox->SetItemCount(0);
    listBox->SyncItemCount();
    listBox->Refresh();
}
