/*
 * Checks how rows are brought to three cells, which rows stand for an entry, and how a list held
 * in memory counts and clears its rows.
 */
#include <gtest/gtest.h>

#include "plan/ListRow.h"
#include "plan/MemoryListView.h"

namespace {

// Each text carries its cell's index and the text colour differs from the default, so a kept cell
// can be told from a padded one.
ListRow RowOf(int cells) {
    ListRow row;
    for (int i = 0; i < cells; ++i) {
        row.cells.push_back(MakeCell("c" + std::to_string(i), 0x123456, 0x3737FF));
    }
    row.entryId = 1234;
    return row;
}

// With 2 cells, c0 and c1 stay and one default cell follows; with 5, c3 and c4 are cut.
TEST(ResizeToThreeCells, PadsWithDefaultCellsAndCutsLongRows) {
    for (int cells = 1; cells <= 5; ++cells) {
        ListRow row = RowOf(cells);
        ResizeToThreeCells(row);
        ASSERT_EQ(row.cells.size(), 3u);
        EXPECT_EQ(row.entryId, 1234);
        for (int i = 0; i < 3; ++i) {
            const ListCell& cell = CellAt(row, static_cast<std::size_t>(i));
            if (i < cells) {
                EXPECT_EQ(cell.text, "c" + std::to_string(i));
                EXPECT_EQ(cell.textColour, 0x123456u);
            } else {
                EXPECT_EQ(cell.text, "");
                EXPECT_EQ(cell.textColour, 0x010101u);
                EXPECT_EQ(cell.backColour, 0u);
            }
        }
    }
}

TEST(Rows, MessageRowsStandForNoEntry) {
    const ListRow message = MakeMessageRow("C:\\x    を展開することができませんでした。");
    ASSERT_EQ(message.cells.size(), 1u);
    EXPECT_EQ(message.entryId, 0);
    EXPECT_EQ(message.cells[0].textColour, 0x010101u);
    EXPECT_FALSE(ShowsEntry(message));
    // Has the same cells as the row that passes below, so entryId alone decides.
    ListRow minusOne = RowOf(3);
    minusOne.entryId = -1;
    EXPECT_FALSE(ShowsEntry(minusOne));
    EXPECT_TRUE(ShowsEntry(RowOf(3)));
}

// AddRow returns the new row's index, which is why it starts at 0 again after Clear.
TEST(MemoryListView, CountsClearsAndForgetsWidths) {
    MemoryListView view;
    EXPECT_EQ(view.AddRow(RowOf(1)), 0);
    EXPECT_EQ(view.AddRow(RowOf(3)), 1);
    EXPECT_EQ(view.AddRow(RowOf(2)), 2);
    view.SetColumnWidth(0, 12);
    EXPECT_EQ(view.GetCount(), 3);
    view.Clear();
    EXPECT_EQ(view.GetCount(), 0);
    EXPECT_TRUE(view.ColumnWidths().empty());
    EXPECT_EQ(view.AddRow(RowOf(1)), 0);
}

}  // namespace
