/*
 * Checks the file list's view against a real list control in a shown frame: rows added one by one,
 * taken over from a plan built in memory, and removed by selection. Rows and column widths go into
 * the view, and the tests then compare them with what the control holds, since the two must agree
 * in count, widths and scroll position. A removal also writes the first cell of each row it takes
 * out into a set of excluded paths that the caller owns.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ListTestWindow.h"

namespace {

using testing_support::ListTestWindow;

// Ids ascend from 1001, and the given text becomes the first cell, which is the one a removal
// notes as the path.
void AddRows(FileListView& view, std::initializer_list<const char*> firstCells) {
    int id = 1001;
    for (const char* text : firstCells) {
        view.AddRow(MakeThreeCellRow(MakeCell(text), MakeCell("RENAME"), MakeCell("new"), id++));
    }
}

std::vector<std::string> FirstCells(const FileListView& view) {
    std::vector<std::string> texts;
    for (int i = 0; i < view.GetCount(); ++i) {
        texts.push_back(view.GetRow(i).cells[0].text);
    }
    return texts;
}

TEST(ListBoxView, AddRowCountsFromZeroAfterClear) {
    ListTestWindow window;
    window.view.Clear();
    EXPECT_EQ(window.view.GetCount(), 0);
    EXPECT_EQ(window.view.AddRow(MakeMessageRow("a")), 0);
    EXPECT_EQ(window.view.AddRow(MakeMessageRow("b")), 1);
    EXPECT_EQ(window.view.AddRow(MakeMessageRow("c")), 2);
    // The control's item count is compared only after Redraw; the Clear further down empties the
    // control with no Redraw of its own.
    window.view.Redraw();
    EXPECT_EQ(window.view.GetCount(), 3);
    EXPECT_EQ(window.list->GetItemCount(), 3u);
    window.view.Clear();
    EXPECT_EQ(window.view.GetCount(), 0);
    EXPECT_EQ(window.list->GetItemCount(), 0u);
}

TEST(ListBoxView, TakesTheRowsAndColumnWidthsOfAPlanBuiltWithoutIt) {
    ListTestWindow window;
    window.view.AddRow(MakeMessageRow("from an earlier plan"));
    // Column 1 gets a width that the built plan lacks, so the comparison with {0: 17} below shows
    // that the old widths are replaced, not merged.
    window.view.SetColumnWidth(1, 40);
    window.view.Redraw();
    MemoryListView built;
    built.AddRow(MakeMessageRow("a"));
    built.AddRow(MakeMessageRow("b"));
    built.SetColumnWidth(0, 17);
    window.view.TakeRows(std::move(built));
    EXPECT_EQ(FirstCells(window.view), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(window.list->GetItemCount(), 2u);
    const std::map<int, int> widths{{0, 17}};
    EXPECT_EQ(window.view.ColumnWidths(), widths);
    EXPECT_EQ(window.list->ColumnWidths(), widths);
}

TEST(ListBoxView, MeasuresTheRowsItTakesByTheirColumnWidths) {
    ListTestWindow window;
    // This text has 29 characters, more than the 26 expected at the end, so a measure left over
    // from the earlier plan would fail the test.
    window.view.AddRow(MakeMessageRow("a wide row of an earlier plan"));
    window.view.Redraw();
    MemoryListView built;
    built.AddRow(MakeThreeCellRow(MakeCell("a"), MakeCell("RENAME"), MakeCell("new"), 1001));
    built.SetColumnWidth(0, 17);
    window.view.TakeRows(std::move(built));
    // The new name begins after the first column's 17 characters and the 6 of the operation.
    EXPECT_EQ(window.list->WidestRow(), FileListBox::kPixelsPerCharacter * (17 + 6 + 3));
}

// One removal from the rows a to d. With removeSelected false the selected rows are the ones that
// stay: items 0 and 2 selected keep a and c, and b and d go into removed.
struct RemovalCase {
    const char* name;
    bool removeSelected;
    std::vector<int> selectedItems;
    std::vector<std::string> kept;
    std::set<std::string> removed;
};

void PrintTo(const RemovalCase& value, std::ostream* out) {
    *out << value.name;
}

class RemoveRowsBySelection : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemoveRowsBySelection, KeepsTheOtherRowsInOrderAndNotesTheRemovedPaths) {
    const RemovalCase& removal = GetParam();
    ListTestWindow window;
    AddRows(window.view, {"/p/a", "/p/b", "/p/c", "/p/d"});
    window.view.SetColumnWidth(0, 12);
    for (int item : removal.selectedItems) {
        window.list->Select(static_cast<size_t>(item));
    }
    // The set starts with a path from before, so the comparison below shows that a removal adds to
    // it and drops nothing.
    std::set<std::string> excluded = {"/earlier"};
    window.view.RemoveRowsBySelection(removal.removeSelected, excluded);

    EXPECT_EQ(FirstCells(window.view), removal.kept);
    std::set<std::string> expected = removal.removed;
    expected.insert("/earlier");
    EXPECT_EQ(excluded, expected);
    EXPECT_EQ(window.list->GetItemCount(), removal.kept.size());
    EXPECT_EQ(window.list->GetSelectedCount(), 0u);
    EXPECT_EQ(window.list->ColumnWidths().at(0), 12);
}

INSTANTIATE_TEST_SUITE_P(
    ListBoxView, RemoveRowsBySelection,
    testing::Values(
        RemovalCase{"SelectedWithNoneSelected", true, {}, {"/p/a", "/p/b", "/p/c", "/p/d"}, {}},
        RemovalCase{"Selected", true, {1, 3}, {"/p/a", "/p/c"}, {"/p/b", "/p/d"}},
        RemovalCase{"Unselected", false, {0, 2}, {"/p/a", "/p/c"}, {"/p/b", "/p/d"}},
        RemovalCase{"UnselectedWithNoneSelected", false, {}, {}, {"/p/a", "/p/b", "/p/c", "/p/d"}}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

// Removing rows far down a long plan keeps the list where it was: the row shown first stays first,
// and when it was removed, the next one kept takes its place.
TEST(ListBoxView, RemovingRowsKeepsTheListWhereItWas) {
    for (const bool removeTheTopRow : {false, true}) {
        SCOPED_TRACE(removeTheTopRow ? "the top row removed" : "a row below removed");
        ListTestWindow window;
        for (int i = 0; i < 200; ++i) {
            window.view.AddRow(MakeThreeCellRow(MakeCell("/p/" + std::to_string(i)),
                                                MakeCell("RENAME"), MakeCell("new"), 1001 + i));
        }
        window.view.Redraw();
        window.list->Select(removeTheTopRow ? 120 : 125);
        // Row 3 lies above the visible part, so removing it moves every later row up by one. The
        // row to be shown first, 120 or its successor 121, ends at index 119 in both rounds; a
        // list that merely kept index 120 would show the wrong row.
        window.list->Select(3);
        window.list->ScrollToRow(120);
        ASSERT_EQ(window.list->GetVisibleRowsBegin(), 120u);
        std::set<std::string> excluded;
        window.view.RemoveRowsBySelection(true, excluded);
        const std::size_t top = window.list->GetVisibleRowsBegin();
        // Guards the GetRow call below, which needs an index inside the shortened list.
        ASSERT_LT(top, static_cast<std::size_t>(window.view.GetCount()));
        EXPECT_EQ(window.view.GetRow(static_cast<int>(top)).cells[0].text,
                  removeTheTopRow ? "/p/121" : "/p/120");
    }
}

}  // namespace
