/*
 * Writes and reads the lines of a run's journal, a text of tab-separated fields whose first field
 * says what the line is. The operations come first, a "begin" line closes their list, and each
 * "done" line after it refers to an operation by its position in that list. ParseJournal checks
 * the first line, cuts the text into ended lines and hands them to ParseLine, which gathers them
 * in one JournalContents. The line builders and the parsing functions must agree on the order and
 * number of fields.
 */
#include "store/JournalFormat.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view kMagic = "veltrane-journal\t1";

// Writes control bytes and the percent sign as a percent sign and two hex digits, so a tab or line
// feed in a path cannot split a field or a line: a tab becomes %09, a percent sign %25.
std::string Escaped(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        // Where char is signed, a byte such as 0x83 would compare as -125, below 0x20, and be
        // escaped by mistake.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '%') {
            // Three characters and the terminating zero.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

// Takes upper-case digits only, as Escaped writes them; -1 for other characters.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The reverse of Escaped; gives no value when a percent sign is not followed by two digits
// HexValue knows.
std::optional<std::string> Unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // The second digit stands at i + 2, so a field ending in "%0" is turned down before it is
        // read past its end.
        if (i + 2 >= field.size()) {
            return std::nullopt;
        }
        const int high = HexValue(field[i + 1]);
        const int low = HexValue(field[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        // Passes the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return out;
}

// The fields are views into line and last only as long as its text. Even an empty line gives one
// empty field, so callers may read fields[0] without a check.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto tab = line.find('\t');
        // Without a tab the count is npos, which takes all that is left as the last field.
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// The whole field has to be the number: an empty field, "12x" or a value too large for Number
// gives none. A minus sign is accepted only for signed types.
template <typename Number>
std::optional<Number> NumberOf(std::string_view field) {
    Number value{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

// "rename SIZE TIME SOURCE DESTINATION" or "copy SIZE TIME TAKEN SOURCE DESTINATION".
std::optional<JournalOperation> ParseOperation(const std::vector<std::string_view>& fields) {
    const bool copy = fields[0] == "copy";
    // The counts include the leading word. A copy has one field more, the taken flag, which moves
    // its two paths one place on.
    if (fields.size() != (copy ? 6u : 5u)) {
        return std::nullopt;
    }
    const auto size = NumberOf<std::uint64_t>(fields[1]);
    const auto modified = NumberOf<std::int64_t>(fields[2]);
    auto source = Unescaped(fields[copy ? 4 : 3]);
    auto destination = Unescaped(fields[copy ? 5 : 4]);
    if (!size || !modified || !source || !destination) {
        return std::nullopt;
    }
    JournalOperation operation{std::move(*source), std::move(*destination), copy, *size, *modified};
    operation.destinationTaken = copy && fields[3] == "1";
    return operation;
}

// "done INDEX ERROR" with "DEVICE FILE" after it for a copy that was made.
bool ParseOutcome(const std::vector<std::string_view>& fields, JournalContents& contents) {
    if (fields.size() != 3 && fields.size() != 5) {
        return false;
    }
    const auto index = NumberOf<std::size_t>(fields[1]);
    const auto error = NumberOf<int>(fields[2]);
    // outcomes was sized at "begin", so with three operations only the indexes 0 to 2 pass.
    if (!index || !error || *index >= contents.outcomes.size()) {
        return false;
    }
    JournalOutcome outcome{*error, std::nullopt};
    if (fields.size() == 5) {
        const auto device = NumberOf<std::uint64_t>(fields[3]);
        const auto file = NumberOf<std::uint64_t>(fields[4]);
        if (!device || !file) {
            return false;
        }
        outcome.copyIdentity = sys::FileIdentity{*device, *file};
    }
    // A later line for the same operation replaces the earlier one.
    contents.outcomes[*index] = outcome;
    return true;
}

void ParseLine(std::string_view line, JournalContents& contents) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields[0] == "process" && fields.size() == 2) {
        contents.process = NumberOf<unsigned long>(fields[1]).value_or(0);
    } else if ((fields[0] == "rename" || fields[0] == "copy") && !contents.begun) {
        if (auto operation = ParseOperation(fields)) {
            contents.operations.push_back(std::move(*operation));
        }
    } else if (fields[0] == "begin") {
        contents.begun = true;
        // One slot for each operation, so outcomes[i] belongs to operations[i]; a slot that no
        // "done" line fills stays empty, which tells the undo that the outcome is unknown.
        contents.outcomes.resize(contents.operations.size());
    } else if (fields[0] == "done" && contents.begun) {
        ParseOutcome(fields, contents);
    } else if (fields[0] == "end") {
        contents.ended = true;
    } else if (fields[0] == "undone") {
        contents.undone = true;
    } else if (fields[0] == "kept") {
        contents.kept = true;
    }
}

// The steps are the bulk that a marksOnly reading passes over: operations and outcomes then stay
// empty, while the process number and the marks are still read.
bool IsStepLine(std::string_view line) {
    return line.starts_with("rename\t") || line.starts_with("copy\t") || line.starts_with("done\t");
}

}  // namespace

std::string JournalHeaderLine(unsigned long process) {
    return std::string(kMagic) + "\nprocess\t" + std::to_string(process) + "\n";
}

std::string JournalOperationLine(const JournalOperation& operation) {
    std::string line = operation.copy ? "copy\t" : "rename\t";
    line += std::to_string(operation.size) + "\t" + std::to_string(operation.modified) + "\t";
    if (operation.copy) {
        line += operation.destinationTaken ? "1\t" : "0\t";
    }
    line += Escaped(operation.source) + "\t" + Escaped(operation.destination) + "\n";
    return line;
}

// "done", 2, 0 says that the third operation succeeded; device and file number follow only when
// the copy's identity is known.
std::string JournalOutcomeLine(std::size_t index, const JournalOutcome& outcome) {
    std::string line = "done\t" + std::to_string(index) + "\t" + std::to_string(outcome.error);
    if (outcome.copyIdentity) {
        line += "\t" + std::to_string(outcome.copyIdentity->device) + "\t" +
                std::to_string(outcome.copyIdentity->index);
    }
    return line + "\n";
}

std::optional<JournalContents> ParseJournal(std::string_view text, bool marksOnly) {
    if (!text.starts_with(std::string(kMagic) + "\n")) {
        return std::nullopt;
    }
    // The first line goes through the loop as well; its first field is no word that ParseLine
    // knows, so it changes nothing.
    JournalContents contents;
    for (;;) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            return contents;  // a torn last line, or none
        }
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!marksOnly || !IsStepLine(line)) {
            ParseLine(line, contents);
        }
        text.remove_prefix(end + 1);
    }
}
