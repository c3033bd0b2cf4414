/*
 * Turns a line of comma-separated text into a record, and a record back into such a line. Both
 * directions use the same test for line-ending characters, so the writer refuses in a field the
 * very bytes at which the reader stops.
 */
#include "store/CsvLine.h"

#include <algorithm>

namespace {

bool EndsLine(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

}  // namespace

KstRecord ParseCsvLine(std::string_view line) {
    KstRecord fields;
    std::string field;
    // The quote character of the section being read, or 0 outside one; commas split fields only at
    // 0.
    char openQuote = 0;
    for (std::size_t i = 0; i < line.size() && !EndsLine(line[i]); ++i) {
        const char c = line[i];
        const bool atFieldStart = field.empty() && openQuote == 0;
        // At the start of a field the pair opens and closes an empty section; elsewhere it stands
        // for one quote, so "a""b" gives a"b.
        const bool doubled = c == '"' && i + 1 < line.size() && line[i + 1] == '"';
        if (doubled && !atFieldStart) {
            field.push_back('"');
            ++i;
        } else if (openQuote == 0 && c == ',') {
            fields.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // field.
            field.clear();
            if (fields.size() == kMostCsvFields) {
                return fields;
            }
        } else if (openQuote == 0 && IsQuote(c)) {
            openQuote = c;
        } else if (c == openQuote) {
            openQuote = 0;
        } else {
            field.push_back(c);
        }
    }
    if (!field.empty()) {
        fields.push_back(std::move(field));
    }
    return fields;
}

bool AppendCsvLine(const KstRecord& record, std::string& text) {
    const bool writable = std::none_of(record.begin(), record.end(), [](const std::string& field) {
        return std::any_of(field.begin(), field.end(), EndsLine);
    });
    // Checked before the first append, so a refused record leaves text untouched.
    if (!writable) {
        return false;
    }
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0) {
            text.push_back(',');
        }
        text.push_back('"');
        for (const char c : record[i]) {
            if (c == '"') {
                text.push_back('"');
            }
            text.push_back(c);
        }
        text.push_back('"');
    }
    text.append("\r\n");
    return true;
}
