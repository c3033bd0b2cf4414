#pragma once

#include "plan/ListRow.h"

// The list of rows as the planning and the run see it, whatever control shows it.
class IListBoxView {
public:
    virtual ~IListBoxView() = default;

    // Removes every row and forgets every column width.
    virtual void Clear() = 0;
    // Appends row (at least one cell); returns its index.
    virtual int AddRow(ListRow row) = 0;
    // index must be below GetCount().
    virtual ListRow& GetRow(int index) = 0;
    virtual const ListRow& GetRow(int index) const = 0;
    virtual int GetCount() const = 0;
    // Cell column + 1 starts width characters after the start of cell column.
    virtual void SetColumnWidth(int column, int width) = 0;
    virtual void Redraw() = 0;
    // The cells of row index changed in place (a run marked its outcome): a view on screen shows
    // the row anew when it next paints, without waiting for Redraw.
    virtual void RowChanged(int /*index*/) {}
    // Whether rows are to carry their new name's other form (ListRow::otherNewName): a view
    // that never switches the form spares the planning that string per row.
    virtual bool KeepsOtherNewName() const { return true; }
};
