#pragma once

#include <map>
#include <vector>

#include "plan/IListBoxView.h"

// A list view without a control: the rows and column widths in memory, for the command-line
// tool and for tests, and the row store of the window's list view.
class MemoryListView : public IListBoxView {
public:
    void Clear() override;
    int AddRow(ListRow row) override;
    ListRow& GetRow(int index) override { return rows[static_cast<std::size_t>(index)]; }
    const ListRow& GetRow(int index) const override {
        return rows[static_cast<std::size_t>(index)];
    }
    int GetCount() const override { return static_cast<int>(rows.size()); }
    void SetColumnWidth(int column, int width) override { columnWidths[column] = width; }
    void Redraw() override { ++redrawCount; }

    const std::vector<ListRow>& Rows() const { return rows; }
    const std::map<int, int>& ColumnWidths() const { return columnWidths; }
    int RedrawCount() const { return redrawCount; }

protected:
    std::vector<ListRow>& MutableRows() { return rows; }

private:
    std::vector<ListRow> rows;
    std::map<int, int> columnWidths;
    int redrawCount = 0;
};
