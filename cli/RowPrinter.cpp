#include "cli/RowPrinter.h"

#include <utility>

#include "cli/RowFormat.h"

namespace {

constexpr std::size_t kWriteSize = 64 * 1024;

}  // namespace

int RowPrinter::AddRow(ListRow row) {
    if (format == RowFormat::Json) {
        pending += FormatRowJson(row);
    } else {
        AppendRowTsv(pending, row);
    }
    pending += '\n';
    if (pending.size() >= kWriteSize) {
        Flush();
    }
    latest = std::move(row);
    return count++;
}

void RowPrinter::Flush() {
    std::fwrite(pending.data(), 1, pending.size(), stream);
    pending.clear();
}
