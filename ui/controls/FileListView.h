#pragma once

#include <set>
#include <string>

#include "plan/MemoryListView.h"
#include "ui/controls/FileListBox.h"

// The list view over the file list box. It owns the rows; the list box draws item i from row i,
// so rows may move in memory as they are added without any item going stale.
class FileListView : public MemoryListView {
public:
    FileListView() = default;
    FileListView(const FileListView&) = delete;
    FileListView& operator=(const FileListView&) = delete;
    ~FileListView() override;

    // Must come before any other operation but the destructor.
    void Attach(FileListBox& listBox);
    // Forgets the list box before it goes, so that nothing refers to a destroyed control.
    void Detach();

    // Shows the rows and column widths of a plan built without the list box.
    void TakeRows(MemoryListView built);

    // Rows are added to the store alone: the list box takes the new count when it is next idle
    // or asked to draw, since telling it on every row would redo its scroll bars once a row.
    void Clear() override;
    void SetColumnWidth(int column, int width) override;
    void Redraw() override;
    // Has the list box paint the row again if it is on screen. The toolkit gathers the rows
    // asked for and paints them when its events are next let through: during a run, at the
    // progress window's turns, so each turn paints only the rows on screen that changed.
    void RowChanged(int index) override;
    // Shows each planned row's new name in its other form (with or without its folder).
    void SwapNewNameForms();

    // Removes the rows whose selection state equals selected and puts the text of their first
    // cell into removedTexts.
    void RemoveRowsBySelection(bool selected, std::set<std::string>& removedTexts);

private:
    FileListBox* listBox = nullptr;
};
