#pragma once

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RowFormat.h"
#include "plan/HelperThread.h"
#include "plan/IListBoxView.h"
#include "plan/PlanModel.h"

// A list view that writes the rows added to it to a stream, in the tool's format, and forgets
// them: a dry run's rows are never looked at again, so a plan of a million files need not hold
// them. They are formatted and written on a thread of their own while the plan goes on (on the
// planning thread when no thread can be started), a few hundred at a time, in their order.
class RowPrinter : public IListBoxView {
public:
    // model: the plan whose rows are added, for the facts of each JSON row (looked up as each row
    // is added, on the planning thread); timeSource: the one the plan was asked for.
    RowPrinter(std::FILE* stream, RowFormat format, PlanModel* model = nullptr,
               TimeSource timeSource = TimeSource::Modified);
    ~RowPrinter() override;
    RowPrinter(const RowPrinter&) = delete;
    RowPrinter& operator=(const RowPrinter&) = delete;

    void Clear() override {}  // what is written stays written
    int AddRow(ListRow row) override;
    // Only the latest row is kept: index must be GetCount() - 1.
    ListRow& GetRow(int) override { return batch.empty() ? latest.row : batch.back().row; }
    const ListRow& GetRow(int) const override {
        return batch.empty() ? latest.row : batch.back().row;
    }
    int GetCount() const override { return count; }
    void SetColumnWidth(int, int) override {}
    void Redraw() override {}
    bool KeepsOtherNewName() const override { return false; }  // the tool shows one form

    // Writes every row added so far; rows added later are written on the calling thread.
    void Finish();
    // How many rows stand for a source file, or a source, that the plan left out.
    int LeftOut() const { return leftOut; }

private:
    struct PrintedRow {
        ListRow row;
        RowFacts facts;
    };

    void TakeFacts();
    void HandOver();
    void WriteRows(const std::vector<PrintedRow>& rows);
    void WriteAll();

    std::FILE* stream;
    RowFormat format;
    PlanModel* model;
    TimeSource timeSource;
    std::vector<PrintedRow> batch;  // added, not yet handed to the writer
    PrintedRow latest;              // the last row of the batch handed over last
    int count = 0;
    int leftOut = 0;
    bool factsPending = false;  // the facts of the last row added are still to be read

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<PrintedRow>> waiting;  // handed over, not yet written
    // Written and emptied, for the plan to fill again: a batch new each time would be a large
    // allocation, and each makes the allocator sort out the many small blocks freed before it.
    std::vector<std::vector<PrintedRow>> emptied;
    bool finishing = false;
    HelperThread writer;  // not started when no thread could be, or joined when finished
};
