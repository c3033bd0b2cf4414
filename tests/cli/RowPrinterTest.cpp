#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/RowFormat.h"
#include "cli/RowPrinter.h"

namespace {

ListRow NumberedRow(int i) {
    return MakeThreeCellRow(MakeCell("/photos/IMG_" + std::to_string(i) + "\t.JPG"),
                            MakeCell("RENAME", 0x01FF01, 0xFF6464),
                            MakeCell(std::to_string(i) + ".JPG"), 1000 + i);
}

std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, read);
    }
    return text;
}

// Rows written on the printer's own thread, a few hundred at a time, come out whole and in the
// order they were added, as the row formats write them one by one.
TEST(RowPrinter, WritesEveryRowInItsOrder) {
    for (const RowFormat format : {RowFormat::Tsv, RowFormat::Json}) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::string expected;
        {
            RowPrinter printer(file, format);
            for (int i = 0; i < 2000; ++i) {
                const ListRow row = NumberedRow(i);
                expected += (format == RowFormat::Json ? FormatRowJson(row, RowFacts{})
                                                       : FormatRowTsv(row)) +
                            "\n";
                EXPECT_EQ(printer.AddRow(row), i);
                EXPECT_EQ(printer.GetRow(i).entryId, 1000 + i);
            }
            EXPECT_EQ(printer.GetCount(), 2000);
            printer.Finish();
            EXPECT_EQ(ReadAll(file), expected);
            printer.AddRow(NumberedRow(2000));  // after Finish: written on this thread
            expected += (format == RowFormat::Json ? FormatRowJson(NumberedRow(2000), RowFacts{})
                                                   : FormatRowTsv(NumberedRow(2000))) +
                        "\n";
        }
        EXPECT_EQ(ReadAll(file), expected);
        std::fclose(file);
    }
}

}  // namespace
