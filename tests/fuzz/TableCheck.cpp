#include "tests/fuzz/TableCheck.h"

#include <cstdio>

#include "store/CsvLine.h"
#include "store/KstCsvFile.h"

namespace fuzz_checks {

namespace {

// Lines as the format counts them: LF, CR LF and a lone CR end one; text after the last end is
// one more.
std::size_t LineCount(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++lines;
        }
    }
    const bool openLast = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return lines + (openLast ? 1 : 0);
}

// A record written and read again: the same, but for an empty last field, which is not kept.
std::string CheckRoundTrip(const KstRecord& record) {
    std::string line;
    if (!AppendCsvLine(record, line)) {
        return "a record read could not be written";
    }
    KstRecord expected = record;
    if (!expected.empty() && expected.back().empty()) {
        expected.pop_back();
    }
    if (ParseCsvLine(line) != expected) {
        return "a record read came back otherwise when written and read again: " + line;
    }
    return {};
}

bool WriteText(std::string_view text, const std::string& path) {
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (stream == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fclose(stream) == 0 && written;
}

}  // namespace

std::string CheckTable(std::string_view text, const std::string& path) {
    if (!WriteText(text, path)) {
        return "the table could not be written to " + path;
    }
    CKstCsvFile file(path);
    if (!file.Open(false)) {
        return "the table could not be read";
    }
    const std::size_t lines = LineCount(text);
    std::size_t records = 0;
    while (const KstRecord* record = file.GetRecord(-1)) {
        ++records;
        if (std::string failure = CheckRoundTrip(*record); !failure.empty()) {
            return failure;
        }
    }
    if (records + 1 != lines && !(lines == 0 && records == 0)) {
        return "read " + std::to_string(records) + " records from " + std::to_string(lines) +
               " lines";
    }
    return {};
}

}  // namespace fuzz_checks
