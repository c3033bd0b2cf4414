/*
 * Checks the journal reader against itself and against the writer, for arbitrary input. A text is
 * parsed, and whatever is accepted must have usable paths, matching list sizes, and operations and
 * a folder pattern that survive being written and parsed again. Refusing a text is a sound result
 * too; only a broken promise gives false.
 */
#include "tests/fuzz/JournalCheck.h"

#include <algorithm>
#include <string>

#include "run/JournalFormat.h"

namespace fuzzing {

namespace {

// A path as a file system can hold it: not empty, no NUL (other control bytes come escaped).
bool CleanPath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// Identities are compared only where known; otherwise the field carries no meaning and a
// difference in it is ignored.
bool SameOperation(const JournalOperation& a, const JournalOperation& b) {
    return a.source == b.source && a.destination == b.destination && a.copy == b.copy &&
           a.size == b.size && a.modified == b.modified &&
           a.destinationTaken == b.destinationTaken && a.identityKnown == b.identityKnown &&
           (!a.identityKnown || a.identity == b.identity);
}

// Demanding exactly one operation also catches a path that splits its line in two when written.
bool RoundTrips(const JournalOperation& operation) {
    const std::string text = JournalHeaderLine(1) + JournalOperationLine(operation);
    const auto again = ParseJournal(text);
    return again && !again->malformed && again->operations.size() == 1 &&
           SameOperation(again->operations[0], operation);
}

// A folder pattern read back from its line is the same.
bool PatternRoundTrips(const std::string& pattern) {
    const auto again = ParseJournal(JournalHeaderLine(1) + JournalPatternLine(pattern));
    return again && !again->malformed && again->folderPattern == pattern;
}

}  // namespace

bool JournalReadsSoundly(std::string_view text) {
    const auto contents = ParseJournal(text);
    const auto marks = ParseJournal(text, true);
    // Both ways of reading must agree on whether the text is a journal at all.
    if (contents.has_value() != marks.has_value()) {
        return false;
    }
    if (!contents || contents->malformed) {
        return true;  // refused: the undo touches nothing
    }
    if (!contents->folderPattern.empty() && !PatternRoundTrips(contents->folderPattern)) {
        return false;
    }
    // The three lists run parallel to operations, one slot each, once the run has begun; a shorter
    // one would be indexed past its end.
    if (contents->begun && (contents->outcomes.size() != contents->operations.size() ||
                            contents->undid.size() != contents->operations.size() ||
                            contents->given.size() != contents->operations.size())) {
        return false;
    }
    for (const auto& names : contents->given) {
        if (!std::all_of(names.begin(), names.end(),
                         [](const GivenName& name) { return CleanPath(name.path); })) {
            return false;
        }
    }
    // A journal without operations passes, as all_of is true for an empty range.
    return std::all_of(contents->operations.begin(), contents->operations.end(),
                       [](const JournalOperation& operation) {
                           return CleanPath(operation.source) && CleanPath(operation.destination) &&
                                  RoundTrips(operation);
                       });
}

}  // namespace fuzzing
