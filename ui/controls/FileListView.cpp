/*
 * Keeps a list of rows and the list box that draws them in step. Attach hands the box the row
 * store and Detach takes it back; in between, a change is made to the rows first and the box is
 * then told the new count, the widths or what to repaint. The box pointer is used unchecked
 * outside Detach, so Attach must come first.
 */
#include "ui/controls/FileListView.h"

#include <utility>

FileListView::~FileListView() {
    Detach();
}

void FileListView::Attach(FileListBox& control) {
    listBox = &control;
    listBox->ShowRows(&Rows());
}

void FileListView::Detach() {
    if (listBox != nullptr) {
        listBox->ShowRows(nullptr);
        listBox = nullptr;
    }
}

void FileListView::TakeRows(MemoryListView built) {
    Clear();
    MemoryListView::operator=(std::move(built));
    listBox->TakeColumnWidths(ColumnWidths());
}

void FileListView::Clear() {
    MemoryListView::Clear();
    listBox->SyncItemCount();
    listBox->ClearColumnWidths();
    listBox->Refresh();
}

void FileListView::SetColumnWidth(int column, int width) {
    MemoryListView::SetColumnWidth(column, width);
    listBox->SyncItemCount();
    listBox->SetColumnWidth(column, width);
}

void FileListView::Redraw() {
    MemoryListView::Redraw();
    listBox->SyncItemCount();
    listBox->MeasureRows();
    listBox->Refresh(true);
    listBox->Update();
}

void FileListView::RowChanged(int index) {
    listBox->RefreshRow(static_cast<std::size_t>(index));
}

void FileListView::SwapNewNameForms() {
    ::SwapNewNameForms(MutableRows());
    Redraw();
}

void FileListView::RemoveRowsBySelection(bool selected, std::set<std::string>& removedTexts) {
    // Selection is asked for by row index, so the box must first count the rows added since it
    // last took the count.
    listBox->SyncItemCount();
    std::vector<ListRow>& rows = MutableRows();
    std::vector<ListRow> kept;
    // The list stays where it was: the first row shown stays first, or the next kept one.
    const std::size_t top = listBox->GetVisibleRowsBegin();
    std::size_t keptAbove = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (listBox->IsSelected(i) == selected) {
            removedTexts.insert(rows[i].cells.empty() ? std::string() : rows[i].cells[0].text);
        } else {
            // With top 5 and rows 1 and 3 removed, keptAbove ends at 3: the new index of old row
            // 5, or of the next kept one.
            keptAbove += i < top ? 1 : 0;
            kept.push_back(std::move(rows[i]));
        }
    }
    rows = std::move(kept);
    // The kept rows come back unselected, as the items of a refilled list box do.
    listBox->SetItemCount(0);
    listBox->SyncItemCount();
    // They are equal when no row from top on was kept, and then there is no row to scroll to.
    if (keptAbove < rows.size()) {
        listBox->ScrollToRow(keptAbove);
    }
    listBox->Refresh();
}
