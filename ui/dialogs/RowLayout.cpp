#include "ui/dialogs/RowLayout.h"

#include <algorithm>

#include <wx/window.h>

void LayOutRows(wxWindow& window, const std::vector<LayoutRow>& rows, int margin, int gap,
                int minimumWidth) {
    int column = 0;
    for (const LayoutRow& row : rows) {
        if (row.labelled && !row.controls.empty()) {
            column = std::max(column, margin + row.indent + row.controls[0]->GetSize().GetWidth());
        }
    }
    column += 2 * gap;
    int y = margin;
    int right = minimumWidth - margin;
    for (const LayoutRow& row : rows) {
        y += row.spaceAbove;
        int height = 0;
        for (const wxWindow* control : row.controls) {
            height = std::max(height, control->GetSize().GetHeight());
        }
        int x = row.atColumn ? column : margin + row.indent;
        for (std::size_t i = 0; i < row.controls.size(); ++i) {
            wxWindow* control = row.controls[i];
            if (row.labelled && i == 1) {
                x = std::max(x, column);
            }
            const wxSize size = control->GetSize();
            control->SetPosition(wxPoint(x, y + (height - size.GetHeight()) / 2));
            right = std::max(right, x + size.GetWidth());
            x += size.GetWidth() + 2 * gap;
        }
        y += height + gap;
    }
    window.SetClientSize(right + margin, y - gap + margin);
}
