/*
 * Joins a store of rows to a list box that draws straight from it. The box borrows the address of
 * the rows in Attach and gives it up in Detach, so the store must stay alive between the two.
 * While attached, a change to the store is followed by calls that renew the box's item count,
 * widths or picture.
 */
#include "ui/controls/ListBoxViewWin32.h"

#include <utility>

ListBoxViewWin32::~ListBoxViewWin32() {
    Detach();
}

void ListBoxViewWin32::Attach(FileListBox& control) {
    listBox = &control;
    listBox->ShowRows(&Rows());
}

void ListBoxViewWin32::Detach() {
    if (listBox != nullptr) {
        listBox->ShowRows(nullptr);
        listBox = nullptr;
    }
}

void ListBoxViewWin32::TakeRows(MemoryListView built) {
    // Empties the box first, so that no old item or width remains while the rows are replaced.
    Clear();
    MemoryListView::operator=(std::move(built));
    for (const auto& [column, width] : ColumnWidths()) {
        listBox->SetColumnWidth(column, width);
    }
    listBox->SyncItemCount();
}

void ListBoxViewWin32::Clear() {
    MemoryListView::Clear();
    listBox->SyncItemCount();
    listBox->ClearColumnWidths();
    listBox->Refresh();
}

void ListBoxViewWin32::SetColumnWidth(int column, int width) {
    MemoryListView::SetColumnWidth(column, width);
    listBox->SyncItemCount();
    listBox->SetColumnWidth(column, width);
}

void ListBoxViewWin32::Redraw() {
    MemoryListView::Redraw();
    listBox->SyncItemCount();
    listBox->MeasureRows();
    listBox->Refresh(true);
    listBox->Update();
}

void ListBoxViewWin32::SwapNewNameForms() {
    ::SwapNewNameForms(MutableRows());
    Redraw();
}

void ListBoxViewWin32::RemoveRowsBySelection(bool selected, std::set<std::string>& removedTexts) {
    // Rows may have been added since the last count, and the loop asks IsSelected about every
    // row's index.
    listBox->SyncItemCount();
    std::vector<ListRow>& rows = MutableRows();
    std::vector<ListRow> kept;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (listBox->IsSelected(i) == selected) {
            // A row without cells adds an empty text, and equal texts merge in the set.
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
