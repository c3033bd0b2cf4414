#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <wx/vlbox.h>

#include "plan/ListRow.h"
#include "ui/toolkit/DisplayDensity.h"

// The owner-drawn, virtual list of the plan: item i draws row i of the rows it is shown, so
// no item ever points at a row of its own. 16-pixel rows in alternating colours, cells laid out
// in columns of 7 pixels a character, extended selection, a red frame around the focused row.
// Every cell is drawn on one line, vertically centred, whole within its row. The divider before
// the second column can be dragged with the mouse, so that the new names find room.
class FileListBox : public wxVListBox {
public:
    static constexpr int kRowHeight = 16;
    static constexpr int kPixelsPerCharacter = 7;
    static constexpr int kDefaultHorizontalExtent = 1280;
    // The text's height: 9 points at 96 dots an inch, smaller only where the font's line
    // would not fit in a row.
    static constexpr int kTextPixelHeight = 12;

    FileListBox(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // The sizes above at the display's density: a row, and a character of a cell, in pixels.
    // They follow the window to a display of another density.
    int RowHeight() const { return ui::AtDensity(kRowHeight, density); }
    int CharacterWidth() const { return ui::AtDensity(kPixelsPerCharacter, density); }
    // The height of the text's line, in pixels: at most a row's.
    int TextHeight() const { return lineHeight; }
    ~FileListBox() override;

    // The rows to draw; owned by the caller, which calls SyncItemCount when their number changes.
    void ShowRows(const std::vector<ListRow>* rows);
    // Makes the item count equal the number of rows. Adding rows may wait for this; removing
    // rows must not, so that no item outlives its row.
    void SyncItemCount();

    // Draws the cells in font's face (a fixed-pitch one, as the columns are laid out in
    // characters), at the height that fits a row.
    bool SetFont(const wxFont& font) override;

    virtual void SetColumnWidth(int column, int width);
    // Takes every column's width at once, with the number of rows, and measures the rows once:
    // a plan's rows built elsewhere arrive whole.
    void TakeColumnWidths(std::map<int, int> widths);
    void ClearColumnWidths() {
        columnWidths.clear();
        MeasureRows();
    }
    const std::map<int, int>& ColumnWidths() const { return columnWidths; }

    // Width in pixels that the horizontal scroll bar lets the user reach at least; a row that
    // ends further out widens the reach to its end, so every new name can be read whole. An
    // empty list has nothing to reach, and no scroll bar.
    void SetHorizontalExtent(int pixels);
    int HorizontalExtent() const {
        return GetItemCount() == 0 ? 0 : std::max(horizontalExtent, widestRow);
    }
    // Measures the rows again after their texts changed in place.
    void MeasureRows();
    int HorizontalOffset() const { return horizontalOffset; }

    // Paints item index into rect of dc exactly as the list does on screen.
    void DrawRow(wxDC& dc, const wxRect& rect, size_t index) const {
        OnDrawBackground(dc, rect, index);
        OnDrawItem(dc, rect, index);
    }

    // The row that the keys act on (framed while the list has the focus); wxNOT_FOUND before
    // the first click or arrow key.
    int CurrentRow() const;

    // Where the keyboard opens a menu for the rows, in client coordinates: below the left end
    // of the current row (or else the first selected one) when it shows, else the top-left.
    wxPoint MenuPosition() const;

    // The first column's width in pixels as the user dragged it; 0 while it follows the widths
    // set by the plan. A dragged column cuts its texts at its end.
    int DraggedFirstColumn() const { return draggedFirstColumn; }
    void SetDraggedFirstColumn(int pixels);
    // Where the divider before the second column is, in client coordinates; wxNOT_FOUND while no
    // width holds for the first column of every row.
    int DividerPosition() const;
    // The end of the longest row's last text, in pixels from the row's left edge.
    int WidestRow() const { return widestRow; }

    // The text cell of row shows when drawn with dc: cut short before the divider of a first
    // column the user narrowed.
    wxString ShownText(const wxDC& dc, const ListRow& row, std::size_t cell) const;

    // Where, from the row's left edge, each cell of row begins.
    std::vector<int> CellStarts(const ListRow& row) const;

    // Unselected row colours, 0x00BBGGRR.
    static Colour RowColour(std::size_t index) { return index % 2 == 0 ? 0xFFDCDC : 0xF0F0F0; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t index) const override;
    void OnDrawSeparator(wxDC&, wxRect&, size_t) const override {}
    wxCoord OnMeasureItem(size_t) const override { return RowHeight(); }

private:
    // The pixels the layout gives cell whatever its text: a dragged first column or a width set
    // for the column; nothing where the cell is as wide as its text.
    std::optional<int> FixedCellWidth(std::size_t cell) const;
    // The end of row's longest text, in pixels from the row's left edge.
    int RowEnd(const ListRow& row) const;
    // font's face at the pixel height whose whole line fits in a row.
    wxFont FittedToRows(wxFont font);
    const ListRow* RowAt(size_t index) const;
    wxRect RowRect(const wxRect& itemRect) const;
    void OnHorizontalScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    // Moved to a display of another density: rows, columns and text at that density.
    void OnDensityChanged(wxDPIChangedEvent& event);
    void UpdateHorizontalScrollbar();
    void ScrollHorizontallyTo(int offset);
    bool OnDivider(const wxPoint& point) const;
    bool CutAtDivider(const ListRow& row, std::size_t cell) const;
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void EndDrag();

    const std::vector<ListRow>* rows = nullptr;
    std::map<int, int> columnWidths;
    int horizontalExtent = kDefaultHorizontalExtent;
    int widestRow = 0;  // pixels from the left edge to the end of the longest row's last text
    int horizontalOffset = 0;
    int lineHeight = kTextPixelHeight;
    int density = ui::kBaseDensity;  // the dots an inch of the display it is drawn on
    int draggedFirstColumn = 0;
    // While the divider is dragged: how far right of the divider the mouse took hold of it.
    std::optional<int> dragGrip;
};

// wxColour from a 0x00BBGGRR value.
wxColour ToWxColour(Colour colour);
