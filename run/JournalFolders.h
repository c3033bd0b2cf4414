#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/NamePattern.h"
#include "plan/PlanModel.h"
#include "run/IRunRecorder.h"
#include "run/JournalFormat.h"

// The folders of a run, which its journal names before its operations, and the proof, before an
// undo touches anything, that every path of a journal lies in them: a damaged or forged line
// must not lead the undo to a file the run never touched.

// The folders the model's run is given: each source's folder (a folder source is its own) and,
// when it copies, the destination of each; each with its identity now.
std::vector<RunFolder> RunFoldersOf(const PlanModel& model);

// The first path of contents that an undo must not act on; nothing when all are sound. A path is
// unsound when it is not absolute or has a "." or ".." step; when it lies in none of the run's
// folders; when a folder between that folder and the file is a link (which a run never passes
// through); or when the folder itself is now a link that leads to another folder than the run's
// (its identity differs). A journal written before the folders were recorded names none: its paths
// must then be sound by themselves, each rename within its own folder, and no file's folder a
// link; what such a journal's copies say is proved by their bytes (JournalUndo).
// A journal's folders the run made (date folders) must each be a date folder below an operation's
// base (a rename's own folder, a copy's recorded destination) on the way to its destination, and
// a rename's destination must lie in its source's folder or in a date folder of it; a journal
// that records a folder pattern may name that pattern's folders too, and no others; a name given
// to an operation's file (a later number) must lie in the folder of its planned destination.
std::optional<std::string> PathOutsideRun(const JournalContents& contents);

// The folder of path without its last separator; empty for a bare name.
std::string_view FolderOfPath(std::string_view path);

// Whether folder lies below base as a date folder (plan/DateFolders.h) or a folder above one:
// "B/2004" and "B/2004/01" of base "B"; or, with pattern (a run's folder pattern, null for
// none), as a folder of that pattern or one above it. The only folders a run makes.
bool IsRunFolderBelow(std::string_view folder, std::string_view base, const NamePattern* pattern);

// The folder pattern a run's journal records (its text parsed); nothing when it records none or
// one that does not parse, whose folders are then no run's.
std::optional<NamePattern> FolderPatternOf(const JournalContents& contents);
