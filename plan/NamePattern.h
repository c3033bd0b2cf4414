#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/NameParts.h"

// Name and folder patterns of the tool (--name, --folders), for those who name files as ExifTool
// or f2 do: literal text with fields {yyyy} {mm} {dd} {HH} {MM} {SS} (of the file's time), {n}
// and {n:W} (a number of at least W digits, 1-9), {name} (the old base name) and {camera} (the
// model the file names, when times come from capture). A pattern's literal text is the user's
// and is checked as a prefix is; a field's value comes from a file and is made safe for a name.

enum class PatternField { Year, Month, Day, Hour, Minute, Second, Number, Name, Camera };

struct PatternPiece {
    std::string literal;                // text before the field, or the whole piece's text
    std::optional<PatternField> field;  // nothing: a piece of literal text only
    int width = 1;                      // of a Number
};

// A folder pattern's steps are kept apart; a name pattern has one step.
struct NamePattern {
    std::string text;  // as the user wrote it
    std::vector<std::vector<PatternPiece>> steps;

    bool Empty() const { return steps.empty(); }
    bool HasNumber() const;
};

enum class PatternFault {
    UnknownField,     // {xyz}, {n:0}, {yyyy:4}
    UnbalancedBrace,  // a '{' without its '}', or a '}' without its '{'
    RefusedText,      // literal text a prefix would be refused for (part says why)
    EmptyStep,        // a folder pattern starting or ending with '/', or holding "//"
    DotStep,          // a folder step "." or ".."
    NumberInFolders,  // {n} in a folder pattern: a folder is no unit's and takes no number
    NameInFolders,    // {name} in a folder pattern: a second run in place would move it again
    TwoNumbers,       // a name pattern with more than one {n}
    NoTime,           // a name pattern without a field of the time, {n} or {name}
};

struct PatternRefusal {
    PatternFault fault;
    std::string detail;                   // the field, or the step, it is about
    std::optional<NamePartRefusal> part;  // with RefusedText
};

struct ParsedPattern {
    NamePattern pattern;
    std::optional<PatternRefusal> refusal;  // set: pattern is empty
};

// text as a name pattern ('/' refused) or a folder pattern ('/' between steps). No failure: the
// refusal says what is wrong.
ParsedPattern ParseNamePattern(std::string_view text);
ParsedPattern ParseFolderPattern(std::string_view text);

// What a file gives a pattern's fields.
struct PatternValues {
    std::string_view stamp;    // FormatStamp's "YYYYMMDD-hhmmss"
    std::string_view oldName;  // the old base name
    std::string_view camera;   // the model, empty when none is known
};

// A name pattern for one file, its number left out: what comes before and after it (the whole
// name in before, when the pattern has no number), and the number's least width.
struct PatternName {
    std::string before;
    std::string after;
    int width = 0;  // 0: no number
};
PatternName PatternNameOf(const NamePattern& pattern, const PatternValues& values);
// The base name of a PatternName with number (ignored without a number). No failure.
std::string WithNumber(const PatternName& name, std::int64_t number);

// Whether baseName is what pattern gives a file of values, {name} standing for any old name and
// {n} for any number of its width (a wider one without leading zeros): such a file keeps its name.
bool HasPattern(const NamePattern& pattern, const PatternValues& values, std::string_view baseName);

// The folder a folder pattern gives a file of values, its steps joined by the path separator;
// a step whose fields gave nothing is left out.
std::string PatternFolderOf(const NamePattern& pattern, const PatternValues& values);

// Whether relative (steps joined by separators) is a folder PatternFolderOf could give, or one
// above it: the folders a run with pattern may make below a base. Fields of the time match
// their digits; {name} and {camera} any text of a step.
bool IsPatternFolder(const NamePattern& pattern, std::string_view relative);

// The steps of relative, split at its separators; the second byte of a double-byte character
// (a camera's model) is never one. No failure.
std::vector<std::string_view> FolderSteps(std::string_view relative);
// The first of them, with no list made.
std::string_view FirstFolderStep(std::string_view relative);

// The number base holds as a name of before, a number, after (then nothing, or '.' and more);
// nothing when it does not.
std::optional<std::int64_t> NumberIn(std::string_view name, std::string_view before,
                                     std::string_view after);
