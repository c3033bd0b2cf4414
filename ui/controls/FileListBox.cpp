#include "ui/controls/FileListBox.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <wx/control.h>
#include <wx/cursor.h>
#include <wx/dc.h>
#include <wx/settings.h>

#include "sys/Text.h"
#include "ui/toolkit/WxText.h"

wxColour ToWxColour(Colour colour) {
    return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

namespace {

// The height of a line of font without the leading below it: ascent and descent, underscores
// and descenders included.
int LineHeight(const wxWindow& window, const wxFont& font) {
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    wxCoord leading = 0;
    window.GetTextExtent("Ag_gy", &width, &height, &descent, &leading, &font);
    return height - leading;
}

// A cell's text as one line: a closing line feed (as error texts end) is dropped and any other
// line break shows as a blank, so no text is pushed out of its row.
wxString SingleLine(const std::string& text) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return ui::ToWx(line);
}

// How near the divider, either side, the mouse takes hold of it.
constexpr int kDividerGrip = 3;
// The narrowest the first column can be dragged: two characters.
constexpr int kNarrowestColumnCharacters = 2;

}  // namespace

FileListBox::FileListBox(wxWindow* parent, wxWindowID id, const wxPoint& position,
                         const wxSize& size)
    : wxVListBox(parent, id, position, size,
                 wxLB_MULTIPLE | wxBORDER_SUNKEN | wxHSCROLL | wxVSCROLL | wxWANTS_CHARS) {
    SetBackgroundColour(*wxWHITE);
    density = ui::DensityOf(*this);
    SetFont(GetFont());
    Bind(wxEVT_SCROLLWIN_TOP, &FileListBox::OnHorizontalScroll, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &FileListBox::OnHorizontalScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &FileListBox::OnHorizontalScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &FileListBox::OnHorizontalScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &FileListBox::OnHorizontalScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &FileListBox::OnHorizontalScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &FileListBox::OnHorizontalScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &FileListBox::OnHorizontalScroll, this);
    Bind(wxEVT_SIZE, &FileListBox::OnSize, this);
    Bind(wxEVT_IDLE, &FileListBox::OnIdle, this);
    Bind(wxEVT_KEY_DOWN, &FileListBox::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &FileListBox::OnFocus, this);
    Bind(wxEVT_DPI_CHANGED, &FileListBox::OnDensityChanged, this);
    Bind(wxEVT_MOTION, &FileListBox::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &FileListBox::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &FileListBox::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &FileListBox::OnLeftDoubleClick, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &FileListBox::OnCaptureLost, this);
    UpdateHorizontalScrollbar();
}

FileListBox::~FileListBox() {
    EndDrag();
}

int FileListBox::CurrentRow() const {
    // The toolkit tells only whether a given row is the current one.
    if (IsCurrent(static_cast<size_t>(wxNOT_FOUND))) {
        return wxNOT_FOUND;
    }
    for (size_t row = 0; row < GetItemCount(); ++row) {
        if (IsCurrent(row)) {
            return static_cast<int>(row);
        }
    }
    return wxNOT_FOUND;
}

void FileListBox::OnFocus(wxFocusEvent& event) {
    // Reached by Tab before any click, the list shows where it is with the first row's frame.
    if (CurrentRow() == wxNOT_FOUND && GetItemCount() > 0) {
        DoSetCurrent(0);
    }
    event.Skip();
}

wxPoint FileListBox::MenuPosition() const {
    int row = CurrentRow();
    if (row == wxNOT_FOUND) {
        unsigned long cookie = 0;
        row = GetFirstSelected(cookie);
    }
    if (row == wxNOT_FOUND) {
        return wxPoint(0, 0);
    }
    const wxRect rect = GetItemRect(static_cast<size_t>(row));
    if (rect.IsEmpty()) {
        return wxPoint(0, 0);
    }
    return wxPoint(rect.x, rect.GetBottom() + 1);
}

void FileListBox::OnKeyDown(wxKeyEvent& event) {
    // The toolkit's list toggles the current row on Space and fails its own checks when there
    // is none, as before the first click or arrow key.
    if (event.GetKeyCode() == WXK_SPACE && CurrentRow() == wxNOT_FOUND) {
        return;
    }
    event.Skip();
}

bool FileListBox::SetFont(const wxFont& font) {
    return wxVListBox::SetFont(FittedToRows(font));
}

wxFont FileListBox::FittedToRows(wxFont font) {
    // Sized in pixels, not points, the line stays inside the row at any display density: a
    // font that grew with it would push the underscores out of the fixed row height.
    for (int pixels = ui::AtDensity(kTextPixelHeight, density); pixels > 1; --pixels) {
        font.SetPixelSize(wxSize(0, pixels));
        lineHeight = LineHeight(*this, font);
        if (lineHeight <= RowHeight()) {
            break;
        }
    }
    return font;
}

void FileListBox::OnDensityChanged(wxDPIChangedEvent& event) {
    const int before = density;
    density = ui::DensityAfter(event);
    if (density == before) {
        return;
    }
    // A dragged column keeps its place among the texts.
    draggedFirstColumn = draggedFirstColumn * density / before;
    SetFont(GetFont());  // fitted to the rows at the new density
    RefreshAll();        // the rows' heights, which the list keeps, are measured again
    MeasureRows();
    UpdateHorizontalScrollbar();
}

void FileListBox::ShowRows(const std::vector<ListRow>* shownRows) {
    rows = shownRows;
    SyncItemCount();
    MeasureRows();
}

void FileListBox::MeasureRows() {
    int widest = 0;
    if (rows != nullptr) {
        for (const ListRow& row : *rows) {
            widest = std::max(widest, RowEnd(row));
        }
    }
    if (widest != widestRow) {
        widestRow = widest;
        UpdateHorizontalScrollbar();
    }
}

void FileListBox::SyncItemCount() {
    const size_t count = rows == nullptr ? 0 : rows->size();
    if (count != GetItemCount()) {
        SetItemCount(count);
        MeasureRows();
        UpdateHorizontalScrollbar();
    }
}

void FileListBox::SetColumnWidth(int column, int width) {
    columnWidths[column] = width;
    MeasureRows();
    Refresh();
}

void FileListBox::TakeColumnWidths(std::map<int, int> widths) {
    columnWidths = std::move(widths);
    const size_t count = rows == nullptr ? 0 : rows->size();
    if (count != GetItemCount()) {
        SetItemCount(count);
    }
    MeasureRows();
    UpdateHorizontalScrollbar();
    Refresh();
}

void FileListBox::SetHorizontalExtent(int pixels) {
    horizontalExtent = pixels;
    UpdateHorizontalScrollbar();
}

void FileListBox::SetDraggedFirstColumn(int pixels) {
    // Measuring every row again for the same width would cost a start of the window, and a drag,
    // a pass over the rows for nothing.
    const int dragged = std::max(0, pixels);
    if (dragged == draggedFirstColumn) {
        return;
    }
    draggedFirstColumn = dragged;
    MeasureRows();
    Refresh();
}

int FileListBox::DividerPosition() const {
    const auto fixed = columnWidths.find(0);
    if (draggedFirstColumn > 0) {
        return draggedFirstColumn - horizontalOffset;
    }
    if (fixed == columnWidths.end() || fixed->second <= 0) {
        return wxNOT_FOUND;
    }
    return CharacterWidth() * fixed->second - horizontalOffset;
}

bool FileListBox::OnDivider(const wxPoint& point) const {
    const int divider = DividerPosition();
    return divider != wxNOT_FOUND && std::abs(point.x - divider) <= kDividerGrip &&
           GetItemCount() > 0;
}

void FileListBox::OnMouseMove(wxMouseEvent& event) {
    if (dragGrip) {
        const int column = event.GetX() + horizontalOffset - *dragGrip;
        SetDraggedFirstColumn(std::max(column, kNarrowestColumnCharacters * CharacterWidth()));
        return;
    }
    SetCursor(OnDivider(event.GetPosition()) ? wxCursor(wxCURSOR_SIZEWE) : wxNullCursor);
    event.Skip();
}

void FileListBox::OnLeftDown(wxMouseEvent& event) {
    // A press on the divider takes hold of it and leaves the selection as it was.
    if (dragGrip || !OnDivider(event.GetPosition())) {
        event.Skip();
        return;
    }
    dragGrip = event.GetX() - DividerPosition();
    SetCursor(wxCursor(wxCURSOR_SIZEWE));
    CaptureMouse();
}

void FileListBox::OnLeftUp(wxMouseEvent& event) {
    if (!dragGrip) {
        event.Skip();
        return;
    }
    EndDrag();
}

void FileListBox::OnLeftDoubleClick(wxMouseEvent& event) {
    // As a column header's divider does: the column fits its texts again.
    if (!OnDivider(event.GetPosition())) {
        event.Skip();
        return;
    }
    EndDrag();
    SetDraggedFirstColumn(0);
}

void FileListBox::OnCaptureLost(wxMouseCaptureLostEvent&) {
    dragGrip.reset();
}

void FileListBox::EndDrag() {
    dragGrip.reset();
    if (HasCapture()) {
        ReleaseMouse();
    }
}

std::optional<int> FileListBox::FixedCellWidth(std::size_t cell) const {
    if (cell == 0 && draggedFirstColumn > 0) {
        return draggedFirstColumn;
    }
    const auto fixed = columnWidths.find(static_cast<int>(cell));
    if (fixed == columnWidths.end()) {
        return std::nullopt;
    }
    return CharacterWidth() * fixed->second;
}

std::vector<int> FileListBox::CellStarts(const ListRow& row) const {
    std::vector<int> starts;
    int left = 0;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        starts.push_back(left);
        left += FixedCellWidth(i).value_or(CharacterWidth() * sys::DisplayWidth(row.cells[i].text));
    }
    return starts;
}

int FileListBox::RowEnd(const ListRow& row) const {
    // As CellStarts lays the cells out, without a list made for each of many rows.
    int end = 0;
    int left = 0;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const int textWidth = CharacterWidth() * sys::DisplayWidth(row.cells[i].text);
        end = std::max(end, left + textWidth);
        left += FixedCellWidth(i).value_or(textWidth);
    }
    return end;
}

const ListRow* FileListBox::RowAt(size_t index) const {
    if (rows == nullptr || index >= rows->size()) {
        return nullptr;
    }
    return &(*rows)[index];
}

// The whole line as the list lays it out: as wide as the scroll extent, scrolled sideways.
wxRect FileListBox::RowRect(const wxRect& itemRect) const {
    const int width = std::max(HorizontalExtent(), itemRect.width + horizontalOffset);
    return wxRect(itemRect.x - horizontalOffset, itemRect.y, width, itemRect.height);
}

void FileListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t index) const {
    if (RowAt(index) == nullptr) {
        return;
    }
    const wxColour fill = IsSelected(index) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)
                                            : ToWxColour(RowColour(index));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(rect);
    if (IsCurrent(index) && HasFocus()) {
        dc.SetPen(wxPen(ToWxColour(0x0000FF)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(RowRect(rect));
    }
}

void FileListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const {
    const ListRow* row = RowAt(index);
    if (row == nullptr) {
        return;
    }
    const wxRect line = RowRect(rect);
    const std::vector<int> starts = CellStarts(*row);
    for (std::size_t i = 0; i < row->cells.size(); ++i) {
        const ListCell& cell = row->cells[i];
        const wxString text = ShownText(dc, *row, i);
        std::optional<wxDCClipper> clipper;
        if (CutAtDivider(*row, i)) {
            clipper.emplace(dc, wxRect(line.x, line.y, draggedFirstColumn, line.height));
        }
        dc.SetTextForeground(ToWxColour(cell.textColour));
        if (cell.backColour != colours::kNoBackground) {
            dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
            dc.SetTextBackground(ToWxColour(cell.backColour));
        } else {
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        }
        dc.DrawText(text, line.x + starts[i], line.y + std::max(0, (line.height - lineHeight) / 2));
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

bool FileListBox::CutAtDivider(const ListRow& row, std::size_t cell) const {
    return cell == 0 && draggedFirstColumn > 0 && row.cells.size() > 1;
}

wxString FileListBox::ShownText(const wxDC& dc, const ListRow& row, std::size_t cell) const {
    const wxString text = SingleLine(row.cells.at(cell).text);
    if (!CutAtDivider(row, cell)) {
        return text;
    }
    // A path too long for a column the user narrowed gives up its folders first: the file's
    // name is what tells the rows apart.
    return wxControl::Ellipsize(text, dc, wxELLIPSIZE_START,
                                std::max(0, draggedFirstColumn - kDividerGrip));
}

void FileListBox::UpdateHorizontalScrollbar() {
    const int visible = GetClientSize().GetWidth();
    const int extent = HorizontalExtent();
    horizontalOffset = std::clamp(horizontalOffset, 0, std::max(0, extent - visible));
    SetScrollbar(wxHORIZONTAL, horizontalOffset, visible, extent);
}

void FileListBox::ScrollHorizontallyTo(int offset) {
    const int before = horizontalOffset;
    horizontalOffset = offset;
    UpdateHorizontalScrollbar();
    if (horizontalOffset != before) {
        Refresh();
    }
}

void FileListBox::OnHorizontalScroll(wxScrollWinEvent& event) {
    if (event.GetOrientation() != wxHORIZONTAL) {
        event.Skip();
        return;
    }
    const int page = std::max(1, GetClientSize().GetWidth());
    const int line = 2 * CharacterWidth();
    const wxEventType type = event.GetEventType();
    int offset = horizontalOffset;
    if (type == wxEVT_SCROLLWIN_TOP) {
        offset = 0;
    } else if (type == wxEVT_SCROLLWIN_BOTTOM) {
        offset = HorizontalExtent();
    } else if (type == wxEVT_SCROLLWIN_LINEUP) {
        offset -= line;
    } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        offset += line;
    } else if (type == wxEVT_SCROLLWIN_PAGEUP) {
        offset -= page;
    } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        offset += page;
    } else {
        offset = event.GetPosition();
    }
    ScrollHorizontallyTo(offset);
}

void FileListBox::OnSize(wxSizeEvent& event) {
    UpdateHorizontalScrollbar();
    event.Skip();
}

void FileListBox::OnIdle(wxIdleEvent& event) {
    SyncItemCount();
    event.Skip();
}
