#include "cli/RowFormat.h"

#include <cstdio>

#include "sys/Text.h"

namespace {

const char* TsvEscape(char c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\\':
            return "\\\\";
        default:
            return nullptr;
    }
}

// Appends text escaped, the bytes between escapes in one piece.
void AppendTsvText(std::string& line, const std::string& text, bool doubleByte) {
    std::size_t run = 0;  // the first byte not yet appended
    for (std::size_t k = 0; k < text.size(); ++k) {
        // A double-byte character goes out whole: its second byte may equal '\'.
        if (doubleByte && sys::IsLeadByte(static_cast<unsigned char>(text[k])) &&
            k + 1 < text.size()) {
            ++k;
            continue;
        }
        if (static_cast<unsigned char>(text[k]) > '\\') {
            continue;  // letters and most of the rest: no escape
        }
        if (const char* escape = TsvEscape(text[k])) {
            line.append(text, run, k - run);
            line += escape;
            run = k + 1;
        }
    }
    line.append(text, run);
}

}  // namespace

void AppendRowTsv(std::string& out, const ListRow& row) {
    const bool doubleByte = sys::ActiveCodePage() != sys::CodePage::Utf8;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0) {
            out += '\t';
        }
        AppendTsvText(out, row.cells[i].text, doubleByte);
    }
}

std::string FormatRowTsv(const ListRow& row) {
    std::string line;
    AppendRowTsv(line, row);
    return line;
}

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// JSON is UTF-8 between programs whatever the platform: the text goes out in UTF-8, a byte
// that is no part of a valid sequence as U+FFFD.
void AppendJsonString(std::string& out, const std::string& codePageText) {
    const std::string text = sys::CodePageToUtf8(codePageText);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if (const std::size_t length = Utf8SequenceLength(text, i)) {
            out.append(text, i, length);
            i += length - 1;
        } else {
            out += "\\ufffd";
        }
    }
    out += '"';
}

std::string HexColour(Colour colour) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return hex;
}

}  // namespace

std::string FormatRowJson(const ListRow& row) {
    std::string out = "{\"entryId\":" + std::to_string(row.entryId) + ",\"cells\":[";
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const ListCell& cell = row.cells[i];
        out += i > 0 ? ",{\"text\":" : "{\"text\":";
        AppendJsonString(out, cell.text);
        out += ",\"textColour\":\"" + HexColour(cell.textColour) + "\",\"backColour\":";
        out += cell.backColour == colours::kNoBackground ? "null"
                                                         : "\"" + HexColour(cell.backColour) + "\"";
        out += '}';
    }
    out += "]}";
    return out;
}

std::string FormatSummaryJson(const RunCounts& counts) {
    std::string out = "{\"successes\":" + std::to_string(counts.successes) +
                      ",\"failures\":" + std::to_string(counts.failures) +
                      ",\"leftOut\":" + std::to_string(counts.leftOut) +
                      ",\"aborted\":" + (counts.aborted ? "true" : "false") +
                      ",\"notDone\":" + std::to_string(counts.notTried) + ",\"summary\":";
    AppendJsonString(out, RunSummaryText(counts));
    out += '}';
    return out;
}
