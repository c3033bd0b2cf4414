/*
 * Turns pattern texts such as "{yyyy}{mm}{dd}_{n:4}" into steps of pieces, makes names and folders
 * from them, and tells whether an existing name fits. Parse gives either a pattern or the reason
 * for refusing it. PatternNameOf makes the text on both sides of the number, WithNumber fills the
 * gap, and NumberIn reads a number back from between two such texts. For matching, TokensOf turns
 * a step into tokens and Matches tries them with backtracking. Making and matching both get field
 * texts from ValueOf, so they compare like with like.
 */
#include "plan/NamePattern.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "sys/PathSyntax.h"
#include "sys/Text.h"

namespace {

struct FieldName {
    std::string_view name;
    PatternField field;
};

// Names are compared with their case: {mm} is the month and {MM} the minute.
constexpr std::array<FieldName, 9> kFields{{
    {"yyyy", PatternField::Year},
    {"mm", PatternField::Month},
    {"dd", PatternField::Day},
    {"HH", PatternField::Hour},
    {"MM", PatternField::Minute},
    {"SS", PatternField::Second},
    {"n", PatternField::Number},
    {"name", PatternField::Name},
    {"camera", PatternField::Camera},
}};

// Names the exceptions, so a field added to the enum counts as a time until it is listed here.
bool IsTimeField(PatternField field) {
    return field != PatternField::Number && field != PatternField::Name &&
           field != PatternField::Camera;
}

// The field of "{...}"'s inside, with the width of {n:W}.
std::optional<PatternPiece> FieldOf(std::string_view inside) {
    PatternPiece piece;
    // The width is a single digit from 1 to 9. {n:0} and {n:12} miss this test, match no name in
    // the table either, and so are unknown fields.
    if (inside.size() == 3 && inside.starts_with("n:") && inside[2] >= '1' && inside[2] <= '9') {
        piece.field = PatternField::Number;
        piece.width = inside[2] - '0';
        return piece;
    }
    for (const FieldName& known : kFields) {
        if (inside == known.name) {
            piece.field = known.field;
            return piece;
        }
    }
    return std::nullopt;
}

// Checks a step's literal text as a prefix is checked: each literal alone for its characters,
// the step's ends for spaces and dots, all its literal text for its length.
std::optional<NamePartRefusal> CheckStepText(const std::vector<PatternPiece>& pieces,
                                             std::string& all) {
    for (const PatternPiece& piece : pieces) {
        // The faults let through here concern the ends or the length of a single literal, which
        // may lie in the middle of the step: the space in "{yyyy} {mm}" is fine. CheckAffix looks
        // for bad characters before these, so none is hidden by the exceptions.
        if (const auto refusal = CheckAffix(piece.literal);
            refusal && refusal->fault != NamePartFault::LeadingSpace &&
            refusal->fault != NamePartFault::TrailingSpace &&
            refusal->fault != NamePartFault::TrailingDot &&
            refusal->fault != NamePartFault::TooLong) {
            return refusal;
        }
        // Grows over all steps of the pattern, as Parse passes the same string each time and
        // checks its length at the end.
        all += piece.literal;
    }
    // PiecesOf leaves at least one piece, so front() and back() exist. When the step begins with a
    // field, this literal is empty.
    const std::string& first = pieces.front().literal;
    if (!first.empty() && first.front() == ' ') {
        return NamePartRefusal{NamePartFault::LeadingSpace, " "};
    }
    // The step ends in a field's text, so no literal stands at its end.
    if (pieces.back().field) {
        return std::nullopt;
    }
    // A single byte at the end is a character of its own: a lead byte there has no second byte.
    const std::string& last = pieces.back().literal;
    // The empty test must come first, as size() - 1 would wrap around.
    if (last.empty() || sys::LastCharacterStart(last) != last.size() - 1) {
        return std::nullopt;
    }
    if (last.back() == ' ') {
        return NamePartRefusal{NamePartFault::TrailingSpace, " "};
    }
    if (last.back() == '.') {
        return NamePartRefusal{NamePartFault::TrailingDot, "."};
    }
    return std::nullopt;
}

// The pieces of one step's text: literal text, each field closing a piece. The second byte of a
// double-byte character ("ボ" is 0x83 0x7B in Shift-JIS) is never a brace.
std::optional<PatternRefusal> PiecesOf(std::string_view text, std::vector<PatternPiece>& pieces) {
    // A piece is literal text and then, perhaps, a field: "a{yyyy}b" gives "a" with Year, and "b"
    // with no field.
    PatternPiece piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (sys::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            piece.literal += text.substr(i, 2);
            ++i;
            continue;
        }
        if (text[i] == '}') {
            return PatternRefusal{PatternFault::UnbalancedBrace, "}", std::nullopt};
        }
        if (text[i] != '{') {
            piece.literal += text[i];
            continue;
        }
        // Stops at either brace, so that "{yy{mm}" is refused at its second "{" instead of being
        // read as one odd field name.
        const std::size_t close = text.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || text[close] != '}') {
            return PatternRefusal{PatternFault::UnbalancedBrace, "{", std::nullopt};
        }
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        const auto field = FieldOf(inside);
        if (!field) {
            return PatternRefusal{PatternFault::UnknownField, "{" + std::string(inside) + "}",
                                  std::nullopt};
        }
        // Only the field and width are copied over, as piece already holds the literal text that
        // stood before the brace.
        piece.field = field->field;
        piece.width = field->width;
        pieces.push_back(std::move(piece));
        // The old piece was moved from; the next one has to start with no literal and no field.
        piece = PatternPiece{};
        i = close;
    }
    // Keeps the text after the last field, and makes sure pieces is never left empty.
    if (!piece.literal.empty() || pieces.empty()) {
        pieces.push_back(std::move(piece));
    }
    return std::nullopt;
}

ParsedPattern Refused(PatternRefusal refusal) {
    return ParsedPattern{NamePattern{}, std::move(refusal)};
}

std::size_t CountOf(const NamePattern& pattern, bool (*which)(PatternField)) {
    std::size_t count = 0;
    for (const auto& step : pattern.steps) {
        count += static_cast<std::size_t>(std::count_if(
            step.begin(), step.end(),
            [which](const PatternPiece& piece) { return piece.field && which(*piece.field); }));
    }
    return count;
}

// The steps of text, split at '/' when folders is set; checked as a path step each.
ParsedPattern Parse(std::string_view text, bool folders) {
    NamePattern pattern;
    pattern.text = std::string(text);
    std::string literalText;
    std::size_t start = 0;
    for (;;) {
        // '/' is 0x2F and second bytes in Shift-JIS start at 0x40, so a plain search cannot split
        // a character. Without folders the '/' stays in the step, and CheckStepText refuses it as
        // a separator.
        const std::size_t end = folders ? text.find('/', start) : std::string_view::npos;
        const std::string_view step = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Catches an empty text as well as a '/' at the start, at the end or next to another.
        if (step.empty()) {
            return Refused({PatternFault::EmptyStep, std::string(text), std::nullopt});
        }
        if (step == "." || step == "..") {
            return Refused({PatternFault::DotStep, std::string(step), std::nullopt});
        }
        std::vector<PatternPiece> pieces;
        if (auto refusal = PiecesOf(step, pieces)) {
            return Refused(std::move(*refusal));
        }
        if (const auto part = CheckStepText(pieces, literalText)) {
            return Refused({PatternFault::RefusedText, std::string(step), part});
        }
        pattern.steps.push_back(std::move(pieces));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // The limit is for the literal text of all steps together: two steps with 40 bytes each are
    // refused, though either alone would pass. What the fields will add is not counted.
    if (literalText.size() > kLongestAffix) {
        return Refused({PatternFault::RefusedText, std::string(text),
                        NamePartRefusal{NamePartFault::TooLong, ""}});
    }
    const auto isNumber = [](PatternField field) { return field == PatternField::Number; };
    const std::size_t numbers = CountOf(pattern, isNumber);
    if (folders && numbers > 0) {
        return Refused({PatternFault::NumberInFolders, "{n}", std::nullopt});
    }
    const auto isName = [](PatternField field) { return field == PatternField::Name; };
    if (folders && CountOf(pattern, isName) > 0) {
        return Refused({PatternFault::NameInFolders, "{name}", std::nullopt});
    }
    // PatternName has room for one number only, between before and after.
    if (numbers > 1) {
        return Refused({PatternFault::TwoNumbers, "{n}", std::nullopt});
    }
    // A base name needs at least one field besides {camera}; with literal text and the camera
    // alone, all files of one camera would get the same name.
    const auto naming = [](PatternField field) { return field != PatternField::Camera; };
    if (!folders && CountOf(pattern, naming) == 0) {
        return Refused({PatternFault::NoTime, std::string(text), std::nullopt});
    }
    return ParsedPattern{std::move(pattern), std::nullopt};
}

// A value a file gave, fit for a part of a name: no separator, control or reserved character,
// no space at either end, no dot at its end (nor "." or "..").
std::string SafeValue(std::string_view text) {
    // Characters are replaced first, then the ends. " a. " becomes "_a__" and ".." becomes "__"; a
    // dot at the start stays when other text follows it.
    std::string safe = SanitisedNamePart(text);
    for (std::size_t i = 0; i < safe.size() && safe[i] == ' '; ++i) {
        safe[i] = '_';
    }
    // Going back byte by byte cannot hit half a Shift-JIS character, as space and dot lie below
    // its second bytes.
    for (std::size_t i = safe.size(); i-- > 0 && (safe[i] == ' ' || safe[i] == '.');) {
        safe[i] = '_';
    }
    return safe;
}

// A name Windows takes for a device whatever its extension (NUL.JPG): "_" goes after it, for a
// card read there.
void AvoidDeviceName(std::string& name) {
    // The stem ends at the first dot, or is the whole name when there is none.
    const std::string_view stem = std::string_view(name).substr(0, name.find('.'));
    // A copy in upper case for comparing only; the name keeps its own case.
    std::string upper(stem);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // COM1 to COM9 and LPT1 to LPT9 count, but COM0 and COM10 do not.
    const bool numbered = upper.size() == 4 &&
                          (upper.starts_with("COM") || upper.starts_with("LPT")) &&
                          upper[3] >= '1' && upper[3] <= '9';
    if (numbered || upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") {
        // Goes in before the extension: NUL.JPG becomes NUL_.JPG.
        name.insert(stem.size(), "_");
    }
}

std::string_view TimePart(PatternField field, std::string_view stamp) {
    // A stamp too short for the part gives an empty text, where substr alone could throw.
    const auto part = [stamp](std::size_t at, std::size_t length) {
        return stamp.size() >= at + length ? stamp.substr(at, length) : std::string_view();
    };
    switch (field) {
        case PatternField::Year:
            return part(0, 4);
        case PatternField::Month:
            return part(4, 2);
        case PatternField::Day:
            return part(6, 2);
        // The hour starts at 9 because a '-' stands at 8: 20040123-102334 gives 10, 23 and 34.
        case PatternField::Hour:
            return part(9, 2);
        case PatternField::Minute:
            return part(11, 2);
        case PatternField::Second:
            return part(13, 2);
        default:
            return {};
    }
}

// The text a field other than the number gives a file.
std::string ValueOf(PatternField field, const PatternValues& values) {
    // Name and camera come from outside and need cleaning; the time parts are cut straight from
    // the stamp. The number is not handled here and would come out empty.
    if (field == PatternField::Name) {
        return SafeValue(values.oldName);
    }
    if (field == PatternField::Camera) {
        return SafeValue(values.camera);
    }
    return std::string(TimePart(field, values.stamp));
}

// What a step's text is matched against: literal text, a field's text, or a field any text of
// its kind matches.
struct Token {
    // Exact compares its text, Digits wants a fixed count of digits, Number takes a padded or
    // longer number, and Any takes whatever is there, even nothing.
    enum class Kind { Exact, Digits, Number, Any } kind;
    std::string text;    // of Exact
    std::size_t length;  // of Digits
    int width;           // of Number
};

// The tokens of a step; values null: every field matches its kind of text.
std::vector<Token> TokensOf(const std::vector<PatternPiece>& pieces, const PatternValues* values) {
    std::vector<Token> tokens;
    for (const PatternPiece& piece : pieces) {
        if (!piece.literal.empty()) {
            tokens.push_back({Token::Kind::Exact, piece.literal, 0, 0});
        }
        if (!piece.field) {
            continue;
        }
        const PatternField field = *piece.field;
        if (field == PatternField::Number) {
            // The number stays open even when values are given, as they hold none to compare with.
            tokens.push_back({Token::Kind::Number, {}, 0, piece.width});
        } else if (field == PatternField::Name || values == nullptr) {
            if (IsTimeField(field)) {
                tokens.push_back(
                    {Token::Kind::Digits, {}, field == PatternField::Year ? 4u : 2u, 0});
            } else {
                tokens.push_back({Token::Kind::Any, {}, 0, 0});
            }
        } else {
            tokens.push_back({Token::Kind::Exact, ValueOf(field, *values), 0, 0});
        }
    }
    return tokens;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool Matches(const std::vector<Token>& tokens, std::size_t at, std::string_view text) {
    // All tokens are used up, so the text must be as well: the whole name has to fit, not just its
    // start.
    if (at == tokens.size()) {
        return text.empty();
    }
    const Token& token = tokens[at];
    switch (token.kind) {
        case Token::Kind::Exact:
            return text.starts_with(token.text) &&
                   Matches(tokens, at + 1, text.substr(token.text.size()));
        case Token::Kind::Digits:
            return text.size() >= token.length &&
                   std::all_of(text.begin(),
                               text.begin() + static_cast<std::ptrdiff_t>(token.length), IsDigit) &&
                   Matches(tokens, at + 1, text.substr(token.length));
        case Token::Kind::Number: {
            const auto wanted = static_cast<std::size_t>(token.width);
            // Tries each run of digits, as a later token may need some of them: "{n:1}{yyyy}" fits
            // 122004 only when the number takes two digits and leaves 2004.
            for (std::size_t length = 1; length <= text.size() && IsDigit(text[length - 1]);
                 ++length) {
                // The widths WithNumber can write: for 4 that is 0012 or 12345, but not 00012.
                const bool fits = length == wanted || (length > wanted && text[0] != '0');
                if (fits && Matches(tokens, at + 1, text.substr(length))) {
                    return true;
                }
            }
            return false;
        }
        case Token::Kind::Any:
            // Starts with no text and takes one byte more each time. For "{name}_{n:2}" and
            // "a_b_07", taking "a" fails at "b", and "a_b" then leaves "_07", which fits.
            for (std::size_t length = 0; length <= text.size(); ++length) {
                if (Matches(tokens, at + 1, text.substr(length))) {
                    return true;
                }
            }
            return false;
    }
    return false;
}

// Whether a step may come out empty, and so be left out: it holds only {name} and {camera}.
bool MayBeLeftOut(const std::vector<PatternPiece>& pieces) {
    // One literal or time field is enough to keep the step, as PatternFolderOf drops only steps
    // whose whole text is empty.
    return std::all_of(pieces.begin(), pieces.end(), [](const PatternPiece& piece) {
        return piece.literal.empty() && piece.field && !IsTimeField(*piece.field);
    });
}

bool FolderMatches(const NamePattern& pattern, std::size_t step,
                   const std::vector<std::string_view>& steps, std::size_t at) {
    // The folder ran out of steps before or together with the pattern, so a parent folder fits as
    // well: "2004" fits "{yyyy}/{mm}".
    if (at == steps.size()) {
        return at > 0;
    }
    if (step == pattern.steps.size()) {
        return false;
    }
    // No values are passed, so any year or camera fits, not just those of one file.
    const std::vector<Token> tokens = TokensOf(pattern.steps[step], nullptr);
    if (!steps[at].empty() && Matches(tokens, 0, steps[at]) &&
        FolderMatches(pattern, step + 1, steps, at + 1)) {
        return true;
    }
    // Tries again without this pattern step. For "{camera}/{yyyy}-{mm}/{dd}" and "2004-05/17" the
    // camera first takes "2004-05" and "17" then fails; with the camera left out, both steps fit.
    return MayBeLeftOut(pattern.steps[step]) && FolderMatches(pattern, step + 1, steps, at);
}

}  // namespace

bool NamePattern::HasNumber() const {
    // Looks at the first step only, the one that base names are made from; a pattern without steps
    // has no number.
    return !steps.empty() &&
           std::any_of(steps.front().begin(), steps.front().end(), [](const PatternPiece& piece) {
               return piece.field == PatternField::Number;
           });
}

ParsedPattern ParseNamePattern(std::string_view text) {
    return Parse(text, false);
}

ParsedPattern ParseFolderPattern(std::string_view text) {
    return Parse(text, true);
}

PatternName PatternNameOf(const NamePattern& pattern, const PatternValues& values) {
    PatternName name;
    if (pattern.Empty()) {
        return name;
    }
    // Where text goes: into before until the number is met, and into after from then on. For the
    // year 2004, "{yyyy}_{n:4}_x" gives "2004_", the width 4 and "_x".
    std::string* into = &name.before;
    for (const PatternPiece& piece : pattern.steps.front()) {
        *into += piece.literal;
        if (piece.field == PatternField::Number) {
            name.width = piece.width;
            into = &name.after;
        } else if (piece.field) {
            *into += ValueOf(*piece.field, values);
        }
    }
    return name;
}

std::string WithNumber(const PatternName& name, std::int64_t number) {
    std::string base = name.before;
    // With a width of 0 the number is ignored and before is the whole name.
    if (name.width > 0) {
        const std::string written = std::to_string(number);
        // Pads up to the width and never cuts: for 4, 12 is written 0012 and 12345 stays whole.
        if (written.size() < static_cast<std::size_t>(name.width)) {
            base.append(static_cast<std::size_t>(name.width) - written.size(), '0');
        }
        base += written;
        base += name.after;
    }
    // Has to wait for the finished name: "COM" and the number 1 are harmless apart, but together
    // make COM1, which becomes COM1_.
    AvoidDeviceName(base);
    return base;
}

bool HasPattern(const NamePattern& pattern, const PatternValues& values,
                std::string_view baseName) {
    // The empty test guards front(). The number's value is not compared, only how it is written.
    return !pattern.Empty() && Matches(TokensOf(pattern.steps.front(), &values), 0, baseName);
}

std::string PatternFolderOf(const NamePattern& pattern, const PatternValues& values) {
    std::string folder;
    for (const auto& step : pattern.steps) {
        std::string made;
        for (const PatternPiece& piece : step) {
            made += piece.literal;
            if (piece.field) {
                made += ValueOf(*piece.field, values);
            }
        }
        // A step such as {camera} alone is empty for a file that names no camera; it is dropped,
        // so the path gets no empty step.
        if (made.empty()) {
            continue;
        }
        // Done for each step, as a device name is reserved for folders too.
        AvoidDeviceName(made);
        folder = folder.empty() ? made : sys::JoinPath(folder, made);
    }
    return folder;
}

std::string_view FirstFolderStep(std::string_view relative) {
    for (std::size_t i = 0; i < relative.size(); ++i) {
        // A two-byte character is stepped over whole, since its second byte can equal '\'.
        if (sys::IsLeadByte(static_cast<unsigned char>(relative[i])) && i + 1 < relative.size()) {
            ++i;
        } else if (sys::IsSeparator(relative[i])) {
            return relative.substr(0, i);
        }
    }
    return relative;
}

std::vector<std::string_view> FolderSteps(std::string_view relative) {
    std::vector<std::string_view> steps;
    for (;;) {
        const std::string_view step = FirstFolderStep(relative);
        steps.push_back(step);
        // The step is all that is left, so no separator follows. The result has at least one step;
        // an empty text gives one empty step, and "a/" gives "a" and an empty one.
        if (step.size() == relative.size()) {
            return steps;
        }
        relative.remove_prefix(step.size() + 1);
    }
}

bool IsPatternFolder(const NamePattern& pattern, std::string_view relative) {
    const std::vector<std::string_view> steps = FolderSteps(relative);
    for (const std::string_view step : steps) {
        // Has to come before matching, because {camera} takes any text and would accept "..".
        if (step.empty() || step == "." || step == "..") {
            return false;
        }
    }
    return FolderMatches(pattern, 0, steps, 0);
}

std::optional<std::int64_t> NumberIn(std::string_view name, std::string_view before,
                                     std::string_view after) {
    // Compared byte for byte, so a difference in case means no match.
    if (!name.starts_with(before)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(before.size());
    constexpr std::size_t kLongestNumber = 18;  // fits a signed 64-bit number
    std::int64_t number = 0;
    // Tests for after at each length instead of reading all digits first, as after may itself
    // begin with a digit: with after "2", "122.jpg" holds the number 12. Beyond 18 digits it gives
    // up, which keeps number from overflowing.
    for (std::size_t length = 1; length <= std::min(rest.size(), kLongestNumber); ++length) {
        if (!IsDigit(rest[length - 1])) {
            break;
        }
        number = number * 10 + (rest[length - 1] - '0');
        const std::string_view tail = rest.substr(length);
        // After the closing text the name must end or go on with a dot, so the name may come with
        // its extension: "0012_x.jpg" with after "_x" gives 12, while "0012_xy.jpg" gives nothing.
        if (tail.starts_with(after) && (tail.size() == after.size() || tail[after.size()] == '.')) {
            return number;
        }
    }
    return std::nullopt;
}
