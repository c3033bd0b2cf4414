#pragma once

#include <cstdio>
#include <string>

#include "cli/CliOptions.h"
#include "plan/IListBoxView.h"

// A list view that writes each row to a stream as it is added, in the tool's format, and keeps
// only the latest: a dry run's rows are never looked at again, so a plan of a million files need
// not hold them. Rows go out in pieces of some tens of kilobytes; the rest when it is flushed or
// destroyed.
class RowPrinter : public IListBoxView {
public:
    RowPrinter(std::FILE* stream, RowFormat format) : stream(stream), format(format) {}
    ~RowPrinter() override { Flush(); }
    RowPrinter(const RowPrinter&) = delete;
    RowPrinter& operator=(const RowPrinter&) = delete;

    void Clear() override {}  // what is written stays written
    int AddRow(ListRow row) override;
    // Only the latest row is kept: index must be GetCount() - 1.
    ListRow& GetRow(int) override { return latest; }
    const ListRow& GetRow(int) const override { return latest; }
    int GetCount() const override { return count; }
    void SetColumnWidth(int, int) override {}
    void Redraw() override {}

    void Flush();

private:
    std::FILE* stream;
    RowFormat format;
    std::string pending;  // formatted rows not yet written
    ListRow latest;
    int count = 0;
};
