/*
 * Writes the lines of a run journal and reads them back. The builders append tab-separated fields
 * ended by a line feed, with paths escaped so that neither separator can occur inside one.
 * ParseJournal checks the first line, cuts the text at its line feeds and passes each line to
 * ParseLine, which picks a parser by the first field; they all fill one shared JournalContents.
 * Order matters: operations must come before "begin", which sizes the per-operation lists that
 * later lines address by index. A change to a builder's fields needs the same change in its
 * parser.
 */
#include "run/JournalFormat.h"

#include <charconv>
#include <cstdio>

#include "sys/Text.h"

namespace {

// The header writer and ParseJournal share this text, so changing it makes journals already on
// disk unreadable: ParseJournal returns nothing for any other first line.
constexpr std::string_view kMagic = "veltrane-journal\t1";

// Takes upper-case digits only, the ones AppendEscaped writes, so "%0a" is refused where "%0A" is
// read. The -1 lets the caller tell a bad digit from the digit 0.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The path a field holds; nothing for a field the writer would not write: a raw control byte,
// a broken escape, or an escape of a byte no path holds (NUL).
std::optional<std::string> Unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would
        // otherwise compare as negative and be refused as control bytes.
        if (static_cast<unsigned char>(field[i]) < 0x20) {
            return std::nullopt;
        }
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // Both digits must lie inside the field. In "a%4" the '%' is at 1 and 1 + 2 reaches the
        // size 3, so it is refused; in "%41" 0 + 2 is still below 3.
        if (i + 2 >= field.size()) {
            return std::nullopt;
        }
        const int high = HexValue(field[i + 1]);
        const int low = HexValue(field[i + 2]);
        if (high < 0 || low < 0 || high * 16 + low == 0) {
            return std::nullopt;
        }
        // "%25" gives 2 * 16 + 5 = 37, the '%' itself. The loop's own step passes the '%', so only
        // the two digits are skipped here.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The result holds at least one field, even for an empty line, so callers may read fields[0]
// unchecked. Empty fields are kept: "remembered", "F" and two empty fields still count as four.
// The views point into line and last only as long as its text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// The whole field must be the number. from_chars skips no spaces and takes no '+', and '-' only
// for a signed type; an empty field or a value too large for Number sets error, and "12x" stops
// before the end. All of these give nothing.
template <typename Number>
std::optional<Number> NumberOf(std::string_view field) {
    Number value{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

// "rename SIZE TIME SOURCE DESTINATION" or "copy SIZE TIME TAKEN SOURCE DESTINATION", with
// "DEVICE FILE" after it where the source's identity was known (a journal written before
// identities were kept has none).
std::optional<JournalOperation> ParseOperation(const std::vector<std::string_view>& fields) {
    const bool copy = fields[0] == "copy";
    // The number of fields up to and including the paths: a copy has one more, TAKEN. With an
    // identity the line has 7 fields for a rename and 8 for a copy, so a rename line of 6 is
    // refused. This check must come before any field is read by index.
    const std::size_t pathsEnd = copy ? 6 : 5;
    if (fields.size() != pathsEnd && fields.size() != pathsEnd + 2) {
        return std::nullopt;
    }
    const auto size = NumberOf<std::uint64_t>(fields[1]);
    const auto modified = NumberOf<std::int64_t>(fields[2]);
    auto source = Unescaped(fields[copy ? 4 : 3]);
    auto destination = Unescaped(fields[copy ? 5 : 4]);
    // The optionals are tested for presence, not value: a size or time of 0 is sound.
    if (!size || !modified || !source || !destination || source->empty() || destination->empty() ||
        (copy && fields[3] != "0" && fields[3] != "1")) {
        return std::nullopt;
    }
    JournalOperation operation;
    // A journal of an earlier version names the same files (sys::FromEarlierVersion).
    operation.source = sys::FromEarlierVersion(*source);
    operation.destination = sys::FromEarlierVersion(*destination);
    operation.copy = copy;
    operation.size = *size;
    operation.modified = *modified;
    // Size and time are required fields, so an operation read from a journal has a status in each
    // case.
    operation.statusKnown = true;
    operation.destinationTaken = copy && fields[3] == "1";
    // The identity is both numbers or neither; half of one was already refused by the field count.
    if (fields.size() == pathsEnd + 2) {
        const auto device = NumberOf<std::uint64_t>(fields[pathsEnd]);
        const auto file = NumberOf<std::uint64_t>(fields[pathsEnd + 1]);
        if (!device || !file) {
            return std::nullopt;
        }
        operation.identityKnown = true;
        operation.identity = sys::FileIdentity{*device, *file};
    }
    return operation;
}

// "folder PATH", or "folder DEVICE FILE PATH" where the folder's identity was known.
bool ParseFolder(const std::vector<std::string_view>& fields, JournalContents& contents) {
    if (fields.size() != 2 && fields.size() != 4) {
        return false;
    }
    // The path is the last field in both forms, so one read serves the line of two fields and that
    // of four.
    auto path = Unescaped(fields.back());
    if (!path || path->empty()) {
        return false;
    }
    RunFolder folder{std::move(*path), std::nullopt};
    if (fields.size() == 4) {
        const auto device = NumberOf<std::uint64_t>(fields[1]);
        const auto file = NumberOf<std::uint64_t>(fields[2]);
        if (!device || !file) {
            return false;
        }
        folder.identity = sys::FileIdentity{*device, *file};
    }
    contents.folders.push_back(std::move(folder));
    return true;
}

// "made DEVICE FILE PATH": a folder the run made, after the plan; its identity proves it.
bool ParseMade(const std::vector<std::string_view>& fields, JournalContents& contents) {
    // Unlike a "folder" line, this one has no form without an identity.
    if (fields.size() != 4) {
        return false;
    }
    auto path = Unescaped(fields[3]);
    const auto device = NumberOf<std::uint64_t>(fields[1]);
    const auto file = NumberOf<std::uint64_t>(fields[2]);
    if (!path || path->empty() || !device || !file) {
        return false;
    }
    contents.made.push_back({std::move(*path), sys::FileIdentity{*device, *file}});
    return true;
}

// "remembered FOLDER DESTINATION BEFORE": an empty destination or before was not mapped.
bool ParseRemembered(const std::vector<std::string_view>& fields, JournalContents& contents) {
    if (fields.size() != 4) {
        return false;
    }
    auto folder = Unescaped(fields[1]);
    auto destination = Unescaped(fields[2]);
    auto before = Unescaped(fields[3]);
    // Only the folder must be non-empty. Unescaped turns an empty field into an empty string, not
    // into nothing, so the other two pass when empty and fail only on a broken escape.
    if (!folder || folder->empty() || !destination || !before) {
        return false;
    }
    contents.remembered.push_back(
        {std::move(*folder), std::move(*destination), std::move(*before)});
    return true;
}

// "source PATH".
bool ParseSource(const std::vector<std::string_view>& fields, JournalContents& contents) {
    auto path = fields.size() == 2 ? Unescaped(fields[1]) : std::nullopt;
    if (!path || path->empty()) {
        return false;
    }
    contents.sources.push_back(std::move(*path));
    return true;
}

// "done INDEX ERROR" with "DEVICE FILE" after it for a copy that was made.
bool ParseOutcome(const std::vector<std::string_view>& fields, JournalContents& contents) {
    if (fields.size() != 3 && fields.size() != 5) {
        return false;
    }
    const auto index = NumberOf<std::size_t>(fields[1]);
    const auto error = NumberOf<int>(fields[2]);
    // outcomes has its size from "begin": after 3 operations the indexes 0 to 2 are accepted and
    // "done" with index 3 is refused.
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
    // A later "done" for the same index replaces the earlier one.
    contents.outcomes[*index] = outcome;
    return true;
}

// "given INDEX DEVICE FILE BORN [PATH]"; without a path, the operation's destination.
bool ParseGiven(const std::vector<std::string_view>& fields, JournalContents& contents) {
    if (fields.size() != 5 && fields.size() != 6) {
        return false;
    }
    const auto index = NumberOf<std::size_t>(fields[1]);
    const auto device = NumberOf<std::uint64_t>(fields[2]);
    const auto file = NumberOf<std::uint64_t>(fields[3]);
    const auto born = NumberOf<std::int64_t>(fields[4]);
    if (!index || !device || !file || !born || *index >= contents.given.size()) {
        return false;
    }
    // The index was checked against given, which "begin" made as long as operations; no operation
    // is accepted after that, so the same index is valid in both.
    auto path = fields.size() == 6 ? Unescaped(fields[5])
                                   : std::optional(contents.operations[*index].destination);
    if (!path || path->empty()) {
        return false;
    }
    // Appended in the order of the lines, which is what makes the last name the newest.
    contents.given[*index].push_back({std::move(*path), sys::FileIdentity{*device, *file}, *born});
    return true;
}

// Reads one line into contents: false for a line the writer never writes where it stands.
bool ParseLine(std::string_view line, JournalContents& contents) {
    // The fields are views into the journal's text, so whatever contents keeps is copied out of
    // them. A known word in the wrong place or with the wrong number of fields mostly matches no
    // branch below and reaches the end, where it is refused.
    const std::vector<std::string_view> fields = Fields(line);
    const std::string_view word = fields[0];
    const bool alone = fields.size() == 1;
    if (line.empty()) {
        return true;  // a mark starts with a line feed, which ends a line a kill cut short
    }
    if (word == "process" && fields.size() == 2) {
        const auto process = NumberOf<unsigned long>(fields[1]);
        contents.process = process.value_or(0);
        return process.has_value();
    }
    // Accepted only ahead of the operations. When ParseJournal passes the step lines over,
    // operations stays empty and this condition holds throughout.
    if (word == "names-recorded" && alone && contents.operations.empty()) {
        contents.namesRecorded = true;
        return true;
    }
    if (word == "temporaries" && fields.size() == 2 && contents.operations.empty()) {
        // Taken as it stands, without Unescaped, because JournalHeaderLine writes it unescaped.
        contents.temporaries = std::string(fields[1]);
        return true;
    }
    // The folders come before the operations, which must lie in them.
    if (word == "folder" && !contents.begun && contents.operations.empty()) {
        return ParseFolder(fields, contents);
    }
    // The test for an empty folderPattern allows one pattern per journal: a second such line falls
    // through and is refused.
    if (word == "pattern" && !contents.begun && contents.operations.empty() &&
        contents.folderPattern.empty() && fields.size() == 2) {
        auto pattern = Unescaped(fields[1]);
        if (!pattern || pattern->empty()) {
            return false;
        }
        contents.folderPattern = std::move(*pattern);
        return true;
    }
    if (word == "source" && !contents.begun && contents.operations.empty()) {
        return ParseSource(fields, contents);
    }
    if (word == "remembered" && !contents.begun && contents.operations.empty()) {
        return ParseRemembered(fields, contents);
    }
    if ((word == "rename" || word == "copy") && !contents.begun) {
        auto operation = ParseOperation(fields);
        if (operation) {
            contents.operations.push_back(std::move(*operation));
        }
        return operation.has_value();
    }
    if (word == "begin" && alone && !contents.begun) {
        contents.begun = true;
        // From here on the number of operations is fixed, and the three lists have one slot for
        // each. An outcome slot stays empty until its "done" line is read, which is how an outcome
        // lost to a kill shows. A second "begin" is refused.
        contents.outcomes.resize(contents.operations.size());
        contents.undid.resize(contents.operations.size());
        contents.given.resize(contents.operations.size());
        return true;
    }
    if (word == "given" && contents.begun) {
        return ParseGiven(fields, contents);
    }
    if (word == "undid" && contents.begun && fields.size() == 2) {
        const auto index = NumberOf<std::size_t>(fields[1]);
        if (!index || *index >= contents.undid.size()) {
            return false;
        }
        contents.undid[*index] = true;
        return true;
    }
    if (word == "making" && contents.begun && fields.size() == 2) {
        auto path = Unescaped(fields[1]);
        if (!path || path->empty()) {
            return false;
        }
        contents.making.push_back(std::move(*path));
        return true;
    }
    if (word == "made" && contents.begun) {
        return ParseMade(fields, contents);
    }
    if (word == "done" && contents.begun) {
        return ParseOutcome(fields, contents);
    }
    // These marks are single words and are accepted wherever they stand, even before "begin";
    // callers check begun themselves.
    bool* mark = word == "end"      ? &contents.ended
                 : word == "undone" ? &contents.undone
                 : word == "kept"   ? &contents.kept
                                    : nullptr;
    if (mark == nullptr || !alone) {
        return false;
    }
    *mark = true;
    return true;
}

// The lines ParseJournal passes over with marksOnly. Lines with an operation's index must be
// listed here too: with the operations skipped, "begin" sizes the lists to 0, and ParseLine would
// refuse every index and make a sound journal malformed.
bool IsStepLine(std::string_view line) {
    return line.starts_with("rename\t") || line.starts_with("copy\t") ||
           line.starts_with("done\t") || line.starts_with("undid\t") || line.starts_with("given\t");
}

}  // namespace

// temporaries goes in unescaped, so it must hold no tab, which would add a field and make the line
// unreadable, and no line feed.
std::string JournalHeaderLine(unsigned long process, std::string_view temporaries,
                              bool namesRecorded) {
    std::string header = std::string(kMagic) + "\nprocess\t" + std::to_string(process) + "\n";
    if (!temporaries.empty()) {
        header += "temporaries\t" + std::string(temporaries) + "\n";
    }
    if (namesRecorded) {
        header += "names-recorded\n";
    }
    return header;
}

namespace {

// 24 bytes hold the longest value, 20 digits, so to_chars cannot fail here. It writes no
// terminator; end marks the length.
void AppendNumber(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The sign and 19 digits fit as well. With these two overloads an int argument would be ambiguous,
// hence the casts where AppendOutcomeLine calls them.
void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// path as Escaped writes it, appended without a string of its own.
void AppendEscaped(std::string& out, std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::size_t plain = 0;  // the start of the bytes not yet appended, which need no escape
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (byte >= 0x20 && byte != '%') {
            continue;
        }
        // Plain bytes go out in runs. For "a%b" this appends "a", then "%25" follows, plain
        // becomes 2, and the append after the loop adds "b": "a%25b".
        out.append(path.data() + plain, i - plain);
        const char code[3] = {'%', kHex[byte >> 4], kHex[byte & 15]};
        out.append(code, 3);
        plain = i + 1;
    }
    out.append(path.data() + plain, path.size() - plain);
}

}  // namespace

// The order of the fields is the one ParseOperation reads by position. The identity goes last, so
// the paths keep their places with or without it.
void AppendOperationLine(std::string& out, const PlannedOperation& operation,
                         bool destinationTaken) {
    out += operation.copy ? "copy\t" : "rename\t";
    AppendNumber(out, operation.size);
    out += '\t';
    AppendNumber(out, operation.modified);
    out += '\t';
    if (operation.copy) {
        out += destinationTaken ? "1\t" : "0\t";
    }
    AppendEscaped(out, operation.source);
    out += '\t';
    AppendEscaped(out, operation.destination);
    if (operation.identityKnown) {
        out += '\t';
        AppendNumber(out, operation.identity.device);
        out += '\t';
        AppendNumber(out, operation.identity.index);
    }
    out += '\n';
}

std::string JournalFolderLine(const RunFolder& folder) {
    std::string line = "folder\t";
    if (folder.identity) {
        AppendNumber(line, folder.identity->device);
        line += '\t';
        AppendNumber(line, folder.identity->index);
        line += '\t';
    }
    AppendEscaped(line, folder.path);
    line += '\n';
    return line;
}

// Both numbers are written in any case, since ParseMade needs four fields; a folder without an
// identity would get those of a default one, so the caller must supply it.
std::string JournalMadeLine(const RunFolder& folder) {
    const sys::FileIdentity identity = folder.identity.value_or(sys::FileIdentity{});
    std::string line = "made\t";
    AppendNumber(line, identity.device);
    line += '\t';
    AppendNumber(line, identity.index);
    line += '\t';
    AppendEscaped(line, folder.path);
    line += '\n';
    return line;
}

// An empty pattern must not be written: ParseLine refuses the line, which makes the journal
// malformed.
std::string JournalPatternLine(const std::string& pattern) {
    std::string line = "pattern\t";
    AppendEscaped(line, pattern);
    line += '\n';
    return line;
}

std::string JournalSourceLine(const std::string& source) {
    std::string line = "source\t";
    AppendEscaped(line, source);
    line += '\n';
    return line;
}

std::string JournalMakingLine(const std::string& temporary) {
    std::string line = "making\t";
    AppendEscaped(line, temporary);
    line += '\n';
    return line;
}

// An empty destination or before still gets its tab, so the line keeps the four fields that
// ParseRemembered asks for.
std::string JournalRememberedLine(const RememberedFolder& remembered) {
    std::string line = "remembered\t";
    AppendEscaped(line, remembered.folder);
    line += '\t';
    AppendEscaped(line, remembered.destination);
    line += '\t';
    AppendEscaped(line, remembered.before);
    line += '\n';
    return line;
}

std::string JournalOperationLine(const JournalOperation& operation) {
    std::string line;
    AppendOperationLine(line, operation, operation.destinationTaken);
    return line;
}

void AppendOutcomeLine(std::string& out, std::size_t index, const JournalOutcome& outcome) {
    out += "done\t";
    AppendNumber(out, static_cast<std::uint64_t>(index));
    out += '\t';
    // Signed, so that any int value of error survives the way through the journal.
    AppendNumber(out, static_cast<std::int64_t>(outcome.error));
    if (outcome.copyIdentity) {
        out += '\t';
        AppendNumber(out, outcome.copyIdentity->device);
        out += '\t';
        AppendNumber(out, outcome.copyIdentity->index);
    }
    out += '\n';
}

// With planned set, path is ignored and ParseGiven puts the operation's destination in its place;
// planned may therefore be true only when the two are the same.
void AppendGivenLine(std::string& out, std::size_t index, const sys::FileIdentity& file,
                     std::int64_t born, const std::string& path, bool planned) {
    out += "given\t";
    AppendNumber(out, static_cast<std::uint64_t>(index));
    out += '\t';
    AppendNumber(out, file.device);
    out += '\t';
    AppendNumber(out, file.index);
    out += '\t';
    AppendNumber(out, born);
    if (!planned) {
        out += '\t';
        AppendEscaped(out, path);
    }
    out += '\n';
}

std::string JournalOutcomeLine(std::size_t index, const JournalOutcome& outcome) {
    std::string line;
    AppendOutcomeLine(line, index, outcome);
    return line;
}

std::string JournalUndidLine(std::size_t index) {
    return "undid\t" + std::to_string(index) + "\n";
}

std::optional<JournalContents> ParseJournal(std::string_view text, bool marksOnly) {
    const std::string first = std::string(kMagic) + "\n";
    if (!text.starts_with(first)) {
        return std::nullopt;
    }
    text.remove_prefix(first.size());
    JournalContents contents;
    bool torn = false;
    for (;;) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            // Text after the last line feed is never parsed. If the last complete line was broken
            // and no empty line followed it, torn is still set, and that counts as damage.
            contents.malformed = contents.malformed || torn;
            return contents;  // a torn last line, or none
        }
        std::string_view line = text.substr(0, end);
        // One carriage return before the line feed is dropped. No path loses a byte by it, since
        // AppendEscaped writes that byte as "%0D".
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // A line cut short by a kill is ended by the empty line that what is added after it
        // starts with: only then is a broken line taken as torn rather than as damage.
        if (torn && !line.empty()) {
            contents.malformed = true;
        }
        // Example: a kill leaves "done", a tab and "1"; an undo then adds two line feeds before
        // its own lines. The first ends the broken line and sets torn, the second makes an empty
        // line, which parses and clears it, so the journal stays sound. With marksOnly a step line
        // counts as good unread, so malformed then says nothing about those lines.
        torn = (!marksOnly || !IsStepLine(line)) && !ParseLine(line, contents);
        text.remove_prefix(end + 1);
    }
}
