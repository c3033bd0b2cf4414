/*
 * Keeps rows in a vector; clearing leaves the redraw count as it was.
 */
#include "plan/MemoryListView.h"

#include <utility>

void MemoryListView::Clear() {
    rows.clear();
    columnWidths.clear();
}

int MemoryListView::AddRow(ListRow row) {
    rows.push_back(std::move(row));
    return static_cast<int>(rows.size()) - 1;
}
