#include "cli/RowPrinter.h"

#include <utility>

#include "cli/RowFormat.h"
#include "sys/Console.h"

namespace {

constexpr std::size_t kBatchRows = 256;
constexpr std::size_t kBatchesWaiting = 8;  // beyond which the plan waits for the writer

}  // namespace

RowPrinter::RowPrinter(std::FILE* stream, RowFormat format, PlanModel* model, TimeSource timeSource)
    : stream(stream), format(format), model(model), timeSource(timeSource) {
    batch.reserve(kBatchRows);
    writer = HelperThread([this] { WriteAll(); });  // none: written where they are planned
}

RowPrinter::~RowPrinter() {
    Finish();
}

int RowPrinter::AddRow(ListRow row) {
    leftOut += LeavesFileOut(row) ? 1 : 0;
    TakeFacts();
    if (batch.size() >= kBatchRows) {
        HandOver();
    }
    batch.push_back({std::move(row), RowFacts{}});
    factsPending = format == RowFormat::Json && model != nullptr;
    return count++;
}

void RowPrinter::TakeFacts() {
    // The plan completes a row's entry after it adds the row: by the next row, or the end of the
    // plan, it is whole. It is read here, on the planning thread, while the plan does not grow.
    if (factsPending && !batch.empty()) {
        batch.back().facts = FactsOfRow(batch.back().row, *model, timeSource);
    }
    factsPending = false;
}

void RowPrinter::HandOver() {
    if (batch.empty()) {
        return;
    }
    latest = batch.back();
    if (!writer.Started()) {
        WriteRows(batch);
        batch.clear();
        return;
    }
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return waiting.size() < kBatchesWaiting; });
    waiting.push_back(std::move(batch));
    batch = {};
    if (!emptied.empty()) {
        batch = std::move(emptied.back());
        emptied.pop_back();
    }
    changed.notify_all();
    guard.unlock();
    // Grown once, not row by row: each growth moves every row so far.
    batch.reserve(kBatchRows);
}

void RowPrinter::Finish() {
    TakeFacts();
    HandOver();
    if (!writer.Started()) {
        return;
    }
    {
        const std::lock_guard guard(lock);
        finishing = true;
    }
    changed.notify_all();
    writer.Join();
}

void RowPrinter::WriteAll() {
    for (;;) {
        std::vector<PrintedRow> rows;
        {
            std::unique_lock guard(lock);
            changed.wait(guard, [this] { return !waiting.empty() || finishing; });
            if (waiting.empty()) {
                return;
            }
            rows = std::move(waiting.front());
            waiting.pop_front();
        }
        changed.notify_all();
        WriteRows(rows);
        rows.clear();
        const std::lock_guard guard(lock);
        emptied.push_back(std::move(rows));
    }
}

void RowPrinter::WriteRows(const std::vector<PrintedRow>& rows) {
    std::string out;
    for (const auto& [row, facts] : rows) {
        if (format == RowFormat::Json) {
            out += FormatRowJson(row, facts);
        } else {
            AppendRowTsv(out, row);
        }
        out += '\n';
    }
    sys::WriteText(stream, out);
}
