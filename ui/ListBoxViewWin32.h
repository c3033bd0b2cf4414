#pragma once

#include <set>
#include <string>
#include <vector>

#include "plan/IListBoxView.h"
#include "ui/FileListBox.h"

// The list view over the file list box. It owns the rows; the list box draws item i from row i,
// so rows may move in memory as they are added without any item going stale.
class ListBoxViewWin32 : public IListBoxView {
public:
    ListBoxViewWin32() = default;
    ListBoxViewWin32(const ListBoxViewWin32&) = delete;
    ListBoxViewWin32& operator=(const ListBoxViewWin32&) = delete;
    ~ListBoxViewWin32() override;

    // Must come before any other operation but the destructor.
    void Attach(FileListBox& listBox);
    // Forgets the list box before it goes, so that nothing refers to a destroyed control.
    void Detach();

    void Clear() override;
    int AddRow(ListRow row) override;
    ListRow& GetRow(int index) override { return rows[static_cast<std::size_t>(index)]; }
    const ListRow& GetRow(int index) const override {
        return rows[static_cast<std::size_t>(index)];
    }
    int GetCount() const override { return static_cast<int>(rows.size()); }
    void SetColumnWidth(int column, int width) override;
    void Redraw() override;

    // Removes the rows whose selection state equals selected and puts the text of their first
    // cell into removedTexts.
    void RemoveRowsBySelection(bool selected, std::set<std::string>& removedTexts);

private:
    FileListBox* listBox = nullptr;
    std::vector<ListRow> rows;
};
