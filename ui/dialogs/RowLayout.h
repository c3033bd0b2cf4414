#pragma once

#include <vector>

class wxWindow;

// Controls placed in rows from their own sizes, so that a larger font or a longer translation
// moves what follows instead of overlapping it: each row below the last, its controls left to
// right, the second control of a labelled row at one column right of every such row's label.
struct LayoutRow {
    std::vector<wxWindow*> controls;
    bool labelled = false;  // controls[0] is the label of controls[1]
    int indent = 0;         // pixels from the margin
    int spaceAbove = 0;     // pixels beyond the usual gap
    bool atColumn = false;  // the row begins at the labelled rows' column, under their fields
};

// Places rows in window with margin around them and gap between controls, and sizes its client
// area to hold them, at least minimumWidth wide. No failure.
void LayOutRows(wxWindow& window, const std::vector<LayoutRow>& rows, int margin, int gap,
                int minimumWidth);
