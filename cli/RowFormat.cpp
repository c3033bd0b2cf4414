#include "cli/RowFormat.h"

#include <cstdio>

#include "sys/Text.h"

std::string FormatRowTsv(const ListRow& row) {
    std::string line;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0) {
            line += '\t';
        }
        const std::string& text = row.cells[i].text;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const char c = text[k];
            // A double-byte character goes out whole: its second byte may equal '\'.
            if (sys::IsLeadByte(static_cast<unsigned char>(c)) && k + 1 < text.size()) {
                line.append(text, k++, 2);
                continue;
            }
            switch (c) {
                case '\t':
                    line += "\\t";
                    break;
                case '\n':
                    line += "\\n";
                    break;
                case '\r':
                    line += "\\r";
                    break;
                case '\\':
                    line += "\\\\";
                    break;
                default:
                    line += c;
            }
        }
    }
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
                      ",\"aborted\":" + (counts.aborted ? "true" : "false") + ",\"summary\":";
    AppendJsonString(out, RunSummaryText(counts));
    out += '}';
    return out;
}
