#include "plan/ListRow.h"

#include <utility>

ListCell MakeCell(std::string text, Colour textColour, Colour backColour) {
    return ListCell{std::move(text), textColour, backColour};
}

ListRow MakeThreeCellRow(ListCell first, ListCell second, ListCell third, int entryId) {
    ListRow row;
    row.cells.reserve(3);
    row.cells.push_back(std::move(first));
    row.cells.push_back(std::move(second));
    row.cells.push_back(std::move(third));
    row.entryId = entryId;
    return row;
}

ListRow MakeMessageRow(std::string text, std::string subject) {
    ListRow row;
    row.cells.push_back(MakeCell(std::move(text)));
    row.subject = std::move(subject);
    return row;
}

ListRow MakeNoteRow(std::string text, std::string subject) {
    ListRow row = MakeMessageRow(std::move(text), std::move(subject));
    row.entryId = -1;
    return row;
}

ListCell& CellAt(ListRow& row, std::size_t index) {
    return row.cells[index];
}

const ListCell& CellAt(const ListRow& row, std::size_t index) {
    return row.cells[index];
}

void ResizeToThreeCells(ListRow& row) {
    row.cells.resize(3);
}

void SwapNewNameForms(std::vector<ListRow>& rows) {
    for (ListRow& row : rows) {
        // A message row has one cell, so cells[2] would be out of range.
        if (row.otherNewName.empty() || row.cells.size() < 3) {
            continue;
        }
        // Swapping loses neither form, so a second call restores the first.
        std::swap(row.cells[2].text, row.otherNewName);
    }
}
