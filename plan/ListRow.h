#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Colours are 0x00BBGGRR (red in the lowest byte). A background of 0 means the cell has none
// of its own, so pure black cannot be a background.
using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour kDefaultText = 0x010101;
inline constexpr Colour kNoBackground = 0;
inline constexpr Colour kWhite = 0xFFFFFF;
}  // namespace colours

struct ListCell {
    std::string text;
    Colour textColour = colours::kDefaultText;
    Colour backColour = colours::kNoBackground;
};

// One line of the file list. entryId is the id of the plan entry the row shows; 0 (or -1) for
// a row that stands for no operation.
struct ListRow {
    std::vector<ListCell> cells;
    int entryId = 0;
    // The new name as the other way of showing names would show it (with its folder, or
    // without), so that switching shows it without planning again; empty in other rows.
    std::string otherNewName;
    // In a message row: the path or source the message is about, which its text begins with, so
    // that the tool can give it a cell of its own; empty in other rows.
    std::string subject;
};

// Swaps the new name of each row that has another form with that form; rows without one stay.
void SwapNewNameForms(std::vector<ListRow>& rows);

ListCell MakeCell(std::string text, Colour textColour = colours::kDefaultText,
                  Colour backColour = colours::kNoBackground);
ListRow MakeThreeCellRow(ListCell first, ListCell second, ListCell third, int entryId);
ListRow MakeMessageRow(std::string text, std::string subject = {});
// A message row that left no file out (a folder with no files to plan): its entryId is -1.
ListRow MakeNoteRow(std::string text, std::string subject = {});

// The index must be below the number of cells.
ListCell& CellAt(ListRow& row, std::size_t index);
const ListCell& CellAt(const ListRow& row, std::size_t index);

// Pads a shorter row with empty default cells and cuts a longer one, to exactly three cells.
void ResizeToThreeCells(ListRow& row);

// Whether a row stands for a plan entry at all.
inline bool ShowsEntry(const ListRow& row) {
    return row.entryId != 0 && row.entryId != -1;
}

// Whether a row stands for a source file, or a source, that the plan left out: a message made
// by MakeMessageRow.
inline bool LeavesFileOut(const ListRow& row) {
    return row.entryId == 0 && row.cells.size() == 1;
}
