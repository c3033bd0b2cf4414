#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/PlannedOperation.h"
#include "run/IRunRecorder.h"
#include "sys/FileSystem.h"

// The lines of a run journal: a header naming the process that ran (and the owner its copy
// temporaries' names carry, sys::CopyTemporaryOwner), one line per folder the run was given
// (every path of its operations lies in one of them), a "pattern" line when the folders the run
// makes follow a folder pattern, one line per source as the user gave it,
// one line per source folder saying what the run remembered for it and what was remembered
// before (journals written before these lines have none), one line per planned operation,
// "begin" once the plan is whole, one line per outcome, "making" and "made" for each folder the
// run made (a date folder: its temporary name, then its identity) before a file went in, "given"
// before a file is given a name (each copy; a rename or a moved file of a unit given a later
// number than planned, which another program took), "end"
// when the run is over, "undid" for each step an undo took back, "undone" once the whole run was
// taken back, and "kept" when the user chose to keep an unfinished one. Fields are separated by
// TAB; bytes below 0x20 and '%' in a path are written %XX, which no trail byte of a double-byte
// character can be. A line is read only once its line feed was written, so a line torn by a kill
// counts as never written; any other line the writer would not write makes the whole journal
// malformed.

// An operation as the journal keeps it: size, modified and identity (where known) are the
// source's when the run began.
struct JournalOperation : PlannedOperation {
    bool destinationTaken = false;  // something stood at the destination when the run began
};

// A name the run gave an operation's file (its destination, or a later number in its folder),
// recorded before the file had it, with the file's identity.
struct GivenName {
    std::string path;
    sys::FileIdentity identity{};
    std::int64_t born = 0;  // when the file was made (sys::BirthOf), 0 where unknown
};

struct JournalOutcome {
    int error = 0;                                  // 0: the operation succeeded
    std::optional<sys::FileIdentity> copyIdentity;  // of a copy that was made
};

struct JournalContents {
    unsigned long process = 0;
    std::string temporaries;  // the owner in the names of the run's copy temporaries, if known
    std::vector<RunFolder> folders;    // none in a journal written before folders were recorded
    std::string folderPattern;         // the folder pattern the run's folders follow; empty: none
    std::vector<std::string> sources;  // as the user gave them
    std::vector<RememberedFolder> remembered;  // what the run remembered, and before it
    std::vector<RunFolder> made;      // the folders the run made, in order, each with its identity
    std::vector<std::string> making;  // the temporary names the run made them under first
    std::vector<JournalOperation> operations;
    std::vector<std::optional<JournalOutcome>> outcomes;  // one per operation; empty: unknown
    std::vector<bool> undid;  // one per operation: an undo already took it back
    // One per operation: the names given its file, in order (the last is the newest).
    std::vector<std::vector<GivenName>> given;
    // The run recorded each copy's name before the copy had it: a copy with none was not made.
    // False for a journal written before names were recorded.
    bool namesRecorded = false;
    bool begun = false;
    bool ended = false;
    bool undone = false;
    bool kept = false;
    bool malformed = false;  // a line breaks the format: nothing it says can be trusted
};

// With namesRecorded, the header says that every copy's name is recorded before the copy has it.
std::string JournalHeaderLine(unsigned long process, std::string_view temporaries = {},
                              bool namesRecorded = false);
// "given INDEX DEVICE FILE BORN [PATH]": the file of operation index, of identity file, made at
// born, is about to be given path (none written for the planned destination).
void AppendGivenLine(std::string& out, std::size_t index, const sys::FileIdentity& file,
                     std::int64_t born, const std::string& path, bool planned);
std::string JournalFolderLine(const RunFolder& folder);
// "pattern TEXT": the run's folders follow the folder pattern TEXT (plan/NamePattern.h).
std::string JournalPatternLine(const std::string& pattern);
// "made DEVICE FILE PATH": folder (its identity known) was made by the run.
std::string JournalMadeLine(const RunFolder& folder);
// "making PATH": the run is about to make a folder under the temporary name path.
std::string JournalMakingLine(const std::string& temporary);
std::string JournalSourceLine(const std::string& source);
std::string JournalRememberedLine(const RememberedFolder& remembered);
std::string JournalOperationLine(const JournalOperation& operation);
std::string JournalOutcomeLine(std::size_t index, const JournalOutcome& outcome);
// The same lines appended to out: a run writes one per file, without a string for each.
void AppendOperationLine(std::string& out, const PlannedOperation& operation,
                         bool destinationTaken);
void AppendOutcomeLine(std::string& out, std::size_t index, const JournalOutcome& outcome);
// An undo took operation index back (or found it taken back): a later undo passes it over.
std::string JournalUndidLine(std::size_t index);
inline constexpr std::string_view kJournalBegin = "begin\n";
inline constexpr std::string_view kJournalEnd = "end\n";
inline constexpr std::string_view kJournalUndone = "undone\n";
inline constexpr std::string_view kJournalKept = "kept\n";  // the user chose not to take it back

// What the text of a journal says; nothing when it is not a journal (its first line is not the
// journal's). With marksOnly, the
// operations and outcomes are passed over: telling the state of a run needs its marks alone,
// and a run of 100,000 files has as many lines of each.
std::optional<JournalContents> ParseJournal(std::string_view text, bool marksOnly = false);
