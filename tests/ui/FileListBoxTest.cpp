#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ListTestWindow.h"
#include "ScopedLanguage.h"
#include "sys/Text.h"
#include "tests/support/window/AssertRecorder.h"
#include "tests/support/window/GtkSettings.h"
#include "ui/toolkit/DialogFont.h"
#include "ui/toolkit/WxText.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace {

using testing_support::ListTestWindow;

constexpr int kWidth = 640;

// Draws item index of list into a fresh bitmap one row high and returns its pixels.
wxImage DrawnRow(const FileListBox& list, size_t index) {
    wxBitmap bitmap(kWidth, FileListBox::kRowHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(list.GetFont());
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        list.DrawRow(dc, wxRect(0, 0, kWidth, FileListBox::kRowHeight), index);
    }
    return bitmap.ConvertToImage();
}

Colour PixelAt(const wxImage& image, int x, int y = FileListBox::kRowHeight / 2) {
    return Colour(image.GetRed(x, y)) | Colour(image.GetGreen(x, y)) << 8 |
           Colour(image.GetBlue(x, y)) << 16;
}

// A cell whose background marks where its text begins; texts of blanks keep glyphs off the
// pixels the tests read.
ListCell Marked(const char* text, Colour background) {
    return MakeCell(text, colours::kDefaultText, background);
}

TEST(FileListBox, RowsAlternateBluishAndGreyFromTheFirst) {
    ListTestWindow window;
    for (int i = 0; i < 4; ++i) {
        window.view.AddRow(MakeMessageRow(""));
    }
    window.view.Redraw();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(PixelAt(DrawnRow(*window.list, i), 300), i % 2 == 0 ? 0xFFDCDCu : 0xF0F0F0u)
            << "row " << i;
    }
}

TEST(FileListBox, SelectedRowIsFilledWithTheHighlightAndKeepsCellColours) {
    ListTestWindow window;
    ListRow row;
    row.cells = {Marked("   ", 0x3737FF), MakeCell("d")};
    window.view.AddRow(row);
    window.view.AddRow(row);
    window.view.Redraw();
    window.list->Select(1);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxImage selected = DrawnRow(*window.list, 1);
    EXPECT_EQ(PixelAt(selected, 300), Colour(highlight.GetRGB()));
    EXPECT_EQ(PixelAt(selected, 1), 0x3737FFu);
    EXPECT_EQ(PixelAt(DrawnRow(*window.list, 0), 300), 0xFFDCDCu);
}

TEST(FileListBox, ARowChangedInTheViewIsDrawnAnewAfterRedraw) {
    ListTestWindow window;
    ListRow row;
    row.cells = {Marked("   ", 0x3737FF), MakeCell("RENAME")};
    window.view.AddRow(row);
    window.view.Redraw();
    ASSERT_EQ(PixelAt(DrawnRow(*window.list, 0), 1), 0x3737FFu);
    // A run rewrites the rows in the view's store, as the outcome of each file comes in.
    window.view.GetRow(0).cells[0].backColour = 0x00FF00;
    window.view.Redraw();
    EXPECT_EQ(PixelAt(DrawnRow(*window.list, 0), 1), 0x00FF00u);
    EXPECT_EQ(window.list->GetItemCount(), 1u);
}

struct LayoutCase {
    const char* name;
    std::vector<const char*> texts;
    int firstColumnWidth;  // 0: none set
    std::vector<int> starts;
};

void PrintTo(const LayoutCase& value, std::ostream* out) {
    *out << value.name;
}

class CellLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(CellLayout, CellsBeginSevenPixelsACharacterAfterThePreviousColumn) {
    const LayoutCase& layout = GetParam();
    ListTestWindow window;
    const Colour marks[] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0};
    ListRow row;
    for (size_t i = 0; i < layout.texts.size(); ++i) {
        row.cells.push_back(Marked(layout.texts[i], marks[i]));
    }
    window.view.AddRow(row);
    if (layout.firstColumnWidth > 0) {
        window.view.SetColumnWidth(0, layout.firstColumnWidth);
    }
    window.view.Redraw();
    const wxImage image = DrawnRow(*window.list, 0);
    for (size_t i = 0; i < layout.starts.size(); ++i) {
        EXPECT_EQ(PixelAt(image, layout.starts[i] + 1), marks[i]) << "cell " << i;
        if (layout.starts[i] > 0) {
            EXPECT_NE(PixelAt(image, layout.starts[i] - 1), marks[i]) << "cell " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileListBox, CellLayout,
    testing::Values(LayoutCase{"TextWidths", {"  ", "    ", " "}, 0, {0, 14, 42}},
                    LayoutCase{"FixedFirstColumn", {"  ", "    "}, 10, {0, 70}},
                    LayoutCase{"LongFirstCellRunsUnderTheNext", {"            ", " "}, 10, {0, 70}},
                    LayoutCase{"FullWidthCountsTwo", {"　　", " "}, 0, {0, 28}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(FileListBox, CellWithoutBackgroundShowsTheRowColourBehindItsText) {
    ListTestWindow window;
    ListRow row;
    row.cells = {MakeCell("    "), Marked("    ", 0x3737FF)};
    window.view.AddRow(row);
    window.view.Redraw();
    const wxImage image = DrawnRow(*window.list, 0);
    EXPECT_EQ(PixelAt(image, 1), 0xFFDCDCu);
    EXPECT_EQ(PixelAt(image, 29), 0x3737FFu);
    // The opaque background covers the text only, not the rest of the row.
    EXPECT_EQ(PixelAt(image, 300), 0xFFDCDCu);
}

TEST(FileListBox, EveryRowIsSixteenPixelsHigh) {
    ListTestWindow window;
    for (int i = 0; i < 3; ++i) {
        window.view.AddRow(MakeMessageRow("row"));
    }
    window.view.Redraw();
    EXPECT_EQ(window.list->GetItemRect(0).GetHeight(), 16);
    EXPECT_EQ(window.list->GetItemRect(2).GetY() - window.list->GetItemRect(0).GetY(), 32);
}

TEST(FileListBox, ItemIDrawsRowIAfterTheRowStorageGrewManyTimes) {
    ListTestWindow window;
    constexpr int kRows = 100000;
    for (int i = 0; i < kRows; ++i) {
        ListRow row;
        row.cells = {Marked(" ", 0x100000 + static_cast<Colour>(i))};
        row.entryId = 1001 + i;
        ASSERT_EQ(window.view.AddRow(std::move(row)), i);
    }
    window.view.Redraw();
    ASSERT_EQ(window.list->GetItemCount(), static_cast<size_t>(kRows));
    for (size_t i : {0, 1, 1023, 1024, 65535, 65536, kRows - 1}) {
        EXPECT_EQ(PixelAt(DrawnRow(*window.list, i), 1), 0x100000 + i) << "item " << i;
    }
}

TEST(FileListBox, WidthsFollowTheTextsAgainAfterTheListIsCleared) {
    ListTestWindow window;
    ListRow row;
    row.cells = {Marked("  ", 0x0000C0), Marked(" ", 0x00C000)};
    window.view.AddRow(row);
    window.view.SetColumnWidth(0, 10);
    window.view.Clear();
    EXPECT_TRUE(window.list->ColumnWidths().empty());
    EXPECT_EQ(window.list->GetItemCount(), 0u);
    window.view.AddRow(row);
    window.view.Redraw();
    EXPECT_EQ(PixelAt(DrawnRow(*window.list, 0), 15), 0x00C000u);
}

}  // namespace

namespace {

void Scroll(FileListBox& list, wxEventType type, int position, int orientation) {
    wxScrollWinEvent event(type, position, orientation);
    event.SetEventObject(&list);
    list.ProcessWindowEvent(event);
}

TEST(FileListBox, ScrollsSidewaysOverTheHorizontalExtentAndDownOverTheRows) {
    ListTestWindow window;
    for (int i = 0; i < 200; ++i) {
        ListRow row;
        row.cells = {MakeCell("a"), Marked(" ", 0x00C000)};
        window.view.AddRow(row);
    }
    window.view.SetColumnWidth(0, 20);
    window.list->SetHorizontalExtent(FileListBox::kDefaultHorizontalExtent);
    window.view.Redraw();
    EXPECT_EQ(window.list->GetScrollRange(wxHORIZONTAL), 1280);

    Scroll(*window.list, wxEVT_SCROLLWIN_THUMBTRACK, 100, wxHORIZONTAL);
    EXPECT_EQ(window.list->HorizontalOffset(), 100);
    EXPECT_EQ(PixelAt(DrawnRow(*window.list, 0), 41), 0x00C000u);
    Scroll(*window.list, wxEVT_SCROLLWIN_BOTTOM, 0, wxHORIZONTAL);
    EXPECT_EQ(window.list->HorizontalOffset(), 1280 - window.list->GetClientSize().GetWidth());

    Scroll(*window.list, wxEVT_SCROLLWIN_THUMBTRACK, 50, wxVERTICAL);
    EXPECT_EQ(window.list->GetVisibleRowsBegin(), 50u);
    EXPECT_EQ(window.list->HorizontalOffset(), 1280 - window.list->GetClientSize().GetWidth());
}

// Full paths make the first column wider than the extent: the scroll bar then reaches the end
// of the longest row, so its new name can be read whole.
TEST(FileListBox, ScrollingToTheEndShowsTheLongestRowWhole) {
    ListTestWindow window;
    ListRow row;
    const std::string newName = "20040123-102334.JPG (更新日時)";
    row.cells = {MakeCell("/photos/IMG_0001.JPG"), MakeCell(" -> "), MakeCell(newName)};
    window.view.AddRow(row);
    window.view.SetColumnWidth(0, 200);
    window.list->SetHorizontalExtent(FileListBox::kDefaultHorizontalExtent);
    window.view.Redraw();

    const int end = window.list->CellStarts(row).back() +
                    FileListBox::kPixelsPerCharacter * sys::DisplayWidth(newName);
    EXPECT_GT(end, FileListBox::kDefaultHorizontalExtent);
    EXPECT_EQ(window.list->GetScrollRange(wxHORIZONTAL), end);
    Scroll(*window.list, wxEVT_SCROLLWIN_BOTTOM, 0, wxHORIZONTAL);
    EXPECT_LE(end - window.list->HorizontalOffset(), window.list->GetClientSize().GetWidth());

    // Rows that fit leave the extent as it was set.
    window.view.Clear();
    window.view.AddRow(MakeMessageRow("a"));
    window.view.Redraw();
    EXPECT_EQ(window.list->GetScrollRange(wxHORIZONTAL), FileListBox::kDefaultHorizontalExtent);

    // An empty list has nothing to scroll to, and shows no scroll bar.
    window.view.Clear();
    window.view.Redraw();
    EXPECT_LE(window.list->GetScrollRange(wxHORIZONTAL), window.list->GetScrollThumb(wxHORIZONTAL));
    window.view.AddRow(MakeMessageRow("a"));
    window.view.Redraw();
    EXPECT_EQ(window.list->GetScrollRange(wxHORIZONTAL), FileListBox::kDefaultHorizontalExtent);
}

TEST(FileListBox, AnEmptyListShowsNoHorizontalScrollBar) {
    ListTestWindow window;
    window.list->SetHorizontalExtent(FileListBox::kDefaultHorizontalExtent);
    window.view.Redraw();
    // Nothing to scroll over (GTK keeps a range of 1 as its bar's whole thumb).
    EXPECT_LE(window.list->GetScrollRange(wxHORIZONTAL), window.list->GetScrollThumb(wxHORIZONTAL));
#ifdef __WXMSW__
    const auto barShown = [&] {
        return (::GetWindowLongW(static_cast<HWND>(window.list->GetHWND()), GWL_STYLE) &
                WS_HSCROLL) != 0;
    };
    EXPECT_FALSE(barShown());
    window.view.AddRow(MakeMessageRow("a"));
    window.view.Redraw();
    EXPECT_TRUE(barShown()) << "a row's list reaches its extent with the bar";
#endif
}

}  // namespace

namespace {

TEST(FileListBox, TheFocusedRowHasARedFrameOverItsFill) {
    ListTestWindow window;
    for (int i = 0; i < 3; ++i) {
        window.view.AddRow(MakeMessageRow(""));
    }
    window.view.Redraw();
    window.list->SetSelection(1);
    window.list->SetFocus();
    for (int i = 0; i < 20 && !window.list->HasFocus(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    ASSERT_TRUE(window.list->HasFocus());
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxImage focused = DrawnRow(*window.list, 1);
    EXPECT_EQ(PixelAt(focused, 300, 0), 0x0000FFu);
    EXPECT_EQ(PixelAt(focused, 300, FileListBox::kRowHeight - 1), 0x0000FFu);
    EXPECT_EQ(PixelAt(focused, 0), 0x0000FFu);
    EXPECT_EQ(PixelAt(focused, 300), Colour(highlight.GetRGB()));
    const wxImage other = DrawnRow(*window.list, 2);
    EXPECT_EQ(PixelAt(other, 300, 0), 0xFFDCDCu);
}

}  // namespace

namespace {

using testing_support::ScopedFontResolution;
using testing_support::ScopedLanguage;

constexpr Colour kOutside = 0x00FF00;

// Draws row 0 of list with the row at y = kRowHeight of a bitmap three rows high, on a colour
// that no row uses, so that ink drawn above or below the row shows.
wxImage DrawnBetweenMargins(const FileListBox& list) {
    wxBitmap bitmap(kWidth, 3 * FileListBox::kRowHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(list.GetFont());
        dc.SetBackground(wxBrush(ToWxColour(kOutside)));
        dc.Clear();
        list.DrawRow(dc, wxRect(0, FileListBox::kRowHeight, kWidth, FileListBox::kRowHeight), 0);
    }
    return bitmap.ConvertToImage();
}

// Clearly darker than the rows' light backgrounds; smoothed text on Windows draws a thin line
// such as an underscore in grey rather than black.
bool IsInk(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 0xC0;
}

// Where, in pixels from the row's left edge, the text's characters from first to last begin
// and end, as the list's font lays them out.
std::pair<int, int> Span(const FileListBox& list, const wxString& text, size_t first, size_t last) {
    wxBitmap bitmap(1, 1, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(list.GetFont());
    return {dc.GetTextExtent(text.Left(first)).GetWidth(),
            dc.GetTextExtent(text.Left(last + 1)).GetWidth()};
}

struct DensityCase {
    const char* name;
    int dotsPerInch;
    wxLanguage language = wxLANGUAGE_ENGLISH_US;
};

void PrintTo(const DensityCase& value, std::ostream* out) {
    *out << value.name;
}

class RowText : public testing::TestWithParam<DensityCase> {};

// An underscore sits below the baseline; it must be drawn inside the row, not cut off by it,
// or "IMG_0001.JPG" reads "IMG 0001.JPG" on screen while the file is named otherwise.
TEST_P(RowText, EveryUnderscoreShowsInsideItsRowAndNoInkFallsOutside) {
    ScopedFontResolution resolution(GetParam().dotsPerInch);
    // Under a Japanese locale the toolkit knows the fonts by other names.
    ScopedLanguage language(GetParam().language);
    ASSERT_TRUE(language.Ok()) << "the locale is missing; the test scripts make it";
    ListTestWindow window(ui::ListFont());
    const std::string name = "20040123-102334_IMG_0001_a.JPG";
    ListRow row;
    row.cells = {MakeCell(name)};
    window.view.AddRow(row);
    window.view.Redraw();
    const wxImage image = DrawnBetweenMargins(*window.list);
    const wxString text = ui::ToWx(name);
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '_') {
            continue;
        }
        const auto [left, right] = Span(*window.list, text, at, at);
        bool ink = false;
        for (int x = left; x < right && !ink; ++x) {
            for (int y = FileListBox::kRowHeight; y < 2 * FileListBox::kRowHeight; ++y) {
                ink = ink || IsInk(image, x, y);
            }
        }
        EXPECT_TRUE(ink) << "the underscore at " << at << " shows nothing";
    }
    for (int y = 0; y < image.GetHeight(); ++y) {
        if (y == FileListBox::kRowHeight) {
            y = 2 * FileListBox::kRowHeight - 1;
            continue;
        }
        for (int x = 0; x < image.GetWidth(); ++x) {
            ASSERT_EQ(PixelAt(image, x, y), kOutside)
                << "ink outside the row at " << x << ", " << y;
        }
    }
}

// The error text of a failed file ends in a line feed. It is still drawn as one line, centred
// in the row, white on red from its first character to its last.
TEST_P(RowText, AnErrorTextEndingInALineFeedIsDrawnWholeOnOneLine) {
    ScopedFontResolution resolution(GetParam().dotsPerInch);
    ListTestWindow window(ui::ListFont());
    const std::string message = "unknown error 17 (/photos/IMG_0001.JPG -> /photos/x.JPG)\n";
    ListRow row;
    row.cells = {MakeCell(message, 0xFFFFFF, 0x3737FF)};
    window.view.AddRow(row);
    window.view.Redraw();
    const wxImage image = DrawnBetweenMargins(*window.list);
    const wxString text = ui::ToWx(message).BeforeLast('\n');
    const auto [left, right] = Span(*window.list, text, 0, text.size() - 1);
    ASSERT_GT(right - left, 100);
    // The red background runs along the whole text through the middle of the row...
    // The red background runs along the whole text, and white letters are drawn over it from
    // start to end.
    int redColumns = 0;
    int whiteColumns = 0;
    for (int x = left; x < right; ++x) {
        bool red = false;
        bool white = false;
        for (int y = FileListBox::kRowHeight; y < 2 * FileListBox::kRowHeight; ++y) {
            red = red || PixelAt(image, x, y) == 0x3737FFu;
            white = white || (image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 &&
                              image.GetBlue(x, y) > 200);
        }
        redColumns += red ? 1 : 0;
        whiteColumns += white ? 1 : 0;
    }
    EXPECT_EQ(redColumns, right - left);
    EXPECT_GT(whiteColumns, (right - left) / 2);
    EXPECT_EQ(PixelAt(image, 1, FileListBox::kRowHeight - 1), kOutside);
    EXPECT_EQ(PixelAt(image, 1, 2 * FileListBox::kRowHeight), kOutside);
}

INSTANTIATE_TEST_SUITE_P(
    FileListBox, RowText,
    testing::Values(DensityCase{"At96Dpi", 96}, DensityCase{"At100Dpi", 100},
                    DensityCase{"At120Dpi", 120}, DensityCase{"At144Dpi", 144},
                    DensityCase{"InJapaneseAt96Dpi", 96, wxLANGUAGE_JAPANESE},
                    DensityCase{"InJapaneseAt100Dpi", 100, wxLANGUAGE_JAPANESE}),
    [](const testing::TestParamInfo<DensityCase>& info) { return info.param.name; });

// Space selects the current row as a click does; before a click or an arrow key there is none,
// and the key then does nothing.
TEST(FileListBox, SpaceSelectsTheCurrentRowAndDoesNothingWithoutOne) {
    const testing_support::AssertRecorder asserts;
    ListTestWindow window;
    for (int i = 0; i < 3; ++i) {
        window.view.AddRow(MakeMessageRow(""));
    }
    window.view.Redraw();
    const auto space = [&] {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_SPACE;
        key.SetEventObject(window.list);
        window.list->ProcessWindowEvent(key);
    };
    ASSERT_EQ(window.list->CurrentRow(), wxNOT_FOUND);
    space();
    EXPECT_EQ(window.list->GetSelectedCount(), 0u);
    EXPECT_EQ(asserts.Messages(), std::vector<std::string>{});

    // With a current row (the last one selected), Space selects it alone, as a click does.
    window.list->Select(0);
    window.list->Select(2);
    ASSERT_EQ(window.list->CurrentRow(), 2);
    space();
    EXPECT_TRUE(window.list->IsSelected(2));
    EXPECT_EQ(window.list->GetSelectedCount(), 1u);
}

}  // namespace

namespace {

// Lets the display and the toolkit deliver what was sent, as between a person's actions.
void Settle() {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 10; ++i) {
        while (loop.Pending()) {
            loop.Dispatch();
        }
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
}

// Rows of a plan: a path, the operation, the new name.
void AddPlannedRows(ListTestWindow& window, int count) {
    for (int i = 0; i < count; ++i) {
        ListRow row;
        row.cells = {MakeCell("/home/taro/Pictures/IMG_" + std::to_string(1000 + i) + ".JPG"),
                     MakeCell("RENAME", 0x01FF01, 0xFF6464), MakeCell("20040123-102334.JPG")};
        window.view.AddRow(row);
    }
    window.view.SetColumnWidth(0, 40);
    window.view.Redraw();
}

// The divider before the second column, dragged with the mouse through the display as a person
// drags it: the resize cursor over it, the column as wide as it was dragged, no row selected by
// the press, and a double click that lets the column follow its texts again.
TEST(FileListBox, TheDividerBeforeTheSecondColumnIsDraggedWithTheMouse) {
    ListTestWindow window;
    AddPlannedRows(window, 5);
    window.frame->Raise();
    Settle();
    FileListBox& list = *window.list;
    const int divider = list.DividerPosition();
    ASSERT_EQ(divider, 40 * FileListBox::kPixelsPerCharacter);
    const int y = FileListBox::kRowHeight + FileListBox::kRowHeight / 2;
    const auto onScreen = [&](int x) { return list.ClientToScreen(wxPoint(x, y)); };

    wxUIActionSimulator mouse;
    mouse.MouseMove(onScreen(divider - 40));
    Settle();
    EXPECT_FALSE(list.GetCursor().IsOk());
    mouse.MouseMove(onScreen(divider + 1));
    Settle();
    EXPECT_TRUE(list.GetCursor().IsOk()) << "no resize cursor over the divider";

    mouse.MouseDown();
    Settle();
    mouse.MouseMove(onScreen(divider - 60));
    Settle();
    mouse.MouseMove(onScreen(divider - 99));
    Settle();
    mouse.MouseUp();
    Settle();
    EXPECT_EQ(list.DraggedFirstColumn(), divider - 100);
    EXPECT_EQ(list.CellStarts(window.view.GetRow(1)).at(1), divider - 100);
    EXPECT_EQ(list.DividerPosition(), divider - 100);
    EXPECT_FALSE(list.HasCapture());
    for (size_t row = 0; row < list.GetItemCount(); ++row) {
        EXPECT_FALSE(list.IsSelected(row)) << row;
    }

    mouse.MouseMove(onScreen(divider - 100));
    Settle();
    mouse.MouseDblClick();
    Settle();
    EXPECT_EQ(list.DraggedFirstColumn(), 0);
    EXPECT_EQ(list.DividerPosition(), divider);
}

// A first column narrowed by hand ends its texts at the divider instead of running on under the
// new names.
TEST(FileListBox, AFirstColumnNarrowedByHandCutsItsTextsAtTheDivider) {
    ListTestWindow window;
    ListRow row;
    constexpr Colour kRed = 0x0000FF;
    row.cells = {MakeCell("WWWWWWWWWWWWWWWWWWWW", kRed, 0), MakeCell(""), MakeCell("")};
    window.view.AddRow(row);
    window.view.SetColumnWidth(0, 20);
    window.view.Redraw();
    window.list->SetDraggedFirstColumn(35);
    const wxImage image = DrawnRow(*window.list, 0);
    const auto redInk = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < FileListBox::kRowHeight; ++y) {
                if (image.GetRed(x, y) > 160 && image.GetGreen(x, y) < 120 &&
                    image.GetBlue(x, y) < 120) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(redInk(0, 35));
    EXPECT_FALSE(redInk(35, 20 * FileListBox::kPixelsPerCharacter));
}

// Cut short, a path keeps its end: the file's name is what tells the rows apart.
TEST(FileListBox, APathCutShortByTheDividerKeepsItsFileName) {
    ListTestWindow window;
    ListRow row;
    row.cells = {MakeCell("/photos/2024-05-03/IMG_1234.JPG"), MakeCell("RENAME"), MakeCell("")};
    window.view.AddRow(row);
    window.view.SetColumnWidth(0, 31);
    window.view.Redraw();
    wxClientDC dc(window.list);
    dc.SetFont(window.list->GetFont());
    EXPECT_EQ(ui::FromWx(window.list->ShownText(dc, row, 0)), row.cells[0].text);

    const int column = dc.GetTextExtent("...IMG_1234.JPG").GetWidth() + 8;
    window.list->SetDraggedFirstColumn(column);
    const wxString shown = window.list->ShownText(dc, row, 0);
    EXPECT_TRUE(shown.EndsWith("IMG_1234.JPG")) << ui::FromWx(shown);
    EXPECT_NE(ui::FromWx(shown), row.cells[0].text);
    EXPECT_LE(dc.GetTextExtent(shown).GetWidth(), column);
    EXPECT_EQ(ui::FromWx(window.list->ShownText(dc, row, 1)), "RENAME");
}

}  // namespace
