#include "cli/RowFormat.h"

#include <cstdio>

#include "plan/Texts.h"
#include "run/RunTexts.h"
#include "sys/PathSyntax.h"
#include "sys/Text.h"

namespace {

// Under POSIX a name may hold any of these bytes, so each is escaped and a backslash with them.
// No Windows name holds a TAB or a line break, and its paths are full of backslashes: a backslash
// is written as itself there, and a TAB or line break (only a message could hold one) as a space.
const char* TsvEscape(char c, bool windows) {
    if (windows) {
        return c == '\t' || c == '\n' || c == '\r' ? " " : nullptr;
    }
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
void AppendTsvText(std::string& line, const std::string& text, bool doubleByte, bool windows) {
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
        if (const char* escape = TsvEscape(text[k], windows)) {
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
    const bool windows = sys::ActivePathSyntax() == sys::PathSyntax::Windows;
    // A message about a path: the path in a cell of its own, as in every other row, and the
    // message, less the spaces that stand between them in the window, in the next.
    if (const std::string& text = row.cells.size() == 1 ? row.cells[0].text : std::string();
        !row.subject.empty() && text.starts_with(row.subject)) {
        const std::size_t rest = text.find_first_not_of(' ', row.subject.size());
        AppendTsvText(out, row.subject, doubleByte, windows);
        out += '\t';
        AppendTsvText(out, rest == std::string::npos ? std::string() : text.substr(rest),
                      doubleByte, windows);
        return;
    }
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0) {
            out += '\t';
        }
        AppendTsvText(out, row.cells[i].text, doubleByte, windows);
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
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms, and
    // leads above 0xF4 would lie past U+10FFFF.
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
            // The loop's increment takes the last byte of the sequence. In the branch below only
            // one byte is passed, so two bad bytes give two replacement characters.
            i += length - 1;
        } else {
            out += "\\ufffd";
        }
    }
    out += '"';
}

std::string HexColour(Colour colour) {
    char hex[8];
    // The lowest byte comes first: 0x3366CC gives "#CC6633". The masks keep each part to two
    // digits, so the text always fills seven characters.
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return hex;
}

void AppendJsonCells(std::string& out, const ListRow& row) {
    out += "\"cells\":[";
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const ListCell& cell = row.cells[i];
        out += i > 0 ? ",{\"text\":" : "{\"text\":";
        AppendJsonString(out, cell.text);
        out += ",\"textColour\":\"" + HexColour(cell.textColour) + "\",\"backColour\":";
        out += cell.backColour == colours::kNoBackground ? "null"
                                                         : "\"" + HexColour(cell.backColour) + "\"";
        out += '}';
    }
    out += ']';
}

}  // namespace

RowFacts FactsOfRow(const ListRow& row, PlanModel& model, TimeSource timeSource) {
    RowFacts facts;
    facts.timeSource = timeSource;
    if (!ShowsEntry(row)) {
        return facts;
    }
    if (const RenameEntry* entry = model.FindEntryByIdOrFirst(row.entryId);
        entry != nullptr && entry->GetID() == row.entryId) {
        facts.planned = true;
        facts.copy = entry->copy;
        facts.source = entry->source;
        facts.destination = entry->destination;
    }
    return facts;
}

namespace {

void AppendJsonField(std::string& out, const char* name, const std::string* value) {
    out += ",\"";
    out += name;
    out += "\":";
    if (value == nullptr) {
        out += "null";
    } else {
        AppendJsonString(out, *value);
    }
}

// The outcome a run wrote into the operation's cell; none in a plan not run.
const char* OutcomeOf(const std::string& word) {
    if (word == texts::Renamed()) {
        return "renamed";
    }
    if (word == texts::Copied()) {
        return "copied";
    }
    if (word == texts::Failed()) {
        return "failed";
    }
    if (word == texts::NotDone()) {
        return "notDone";
    }
    return nullptr;
}

}  // namespace

std::string FormatRowJson(const ListRow& row, const RowFacts& facts) {
    std::string out = "{\"entryId\":" + std::to_string(row.entryId);
    const bool message = row.cells.size() < 2;
    const char* outcome = message ? nullptr : OutcomeOf(row.cells[1].text);
    const bool failed = outcome != nullptr && std::string_view(outcome) == "failed";
    const std::string newName = row.cells.size() > 2 ? row.cells[2].text : std::string();
    const std::string mark = texts::ModifiedTimeMark();
    const bool fellBack = newName.ends_with(mark);
    const std::string shownName =
        fellBack ? newName.substr(0, newName.size() - mark.size()) : newName;
    const std::string action = message          ? "message"
                               : !facts.planned ? "equal"
                               : facts.copy     ? "copy"
                                                : "rename";
    const std::string* source = message         ? nullptr
                                : facts.planned ? &facts.source
                                                : &row.cells[0].text;
    // A file already there has no entry: its name is the one shown.
    const std::string* destination = message         ? nullptr
                                     : facts.planned ? &facts.destination
                                                     : &shownName;
    AppendJsonField(out, "source", source);
    AppendJsonField(out, "action", &action);
    AppendJsonField(out, "destination", destination);
    const std::string outcomeText = outcome != nullptr ? outcome : "";
    AppendJsonField(out, "outcome", outcome != nullptr ? &outcomeText : nullptr);
    // A failed row's new name gave way to the reason, and with it the mark of a fallback.
    const std::string timeSource =
        facts.timeSource == TimeSource::Modified || fellBack ? "modified" : "capture";
    const bool timeKnown = !message && (!failed || facts.timeSource == TimeSource::Modified);
    AppendJsonField(out, "timeSource", timeKnown ? &timeSource : nullptr);
    const std::string* reason = message  ? &row.cells[0].text
                                : failed ? &row.cells[2].text
                                         : nullptr;
    AppendJsonField(out, "reason", reason);
    out += ',';
    AppendJsonCells(out, row);
    out += '}';
    return out;
}

std::string FormatCellsJson(const ListRow& row) {
    std::string out = "{\"entryId\":" + std::to_string(row.entryId) + ',';
    AppendJsonCells(out, row);
    out += '}';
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
