#pragma once

#include <string>

#include "plan/ListRow.h"
#include "run/Execute.h"

// A row as one line of tab-separated cells; TAB, line feed, carriage return and backslash in
// a cell are escaped so that every row stays one line.
std::string FormatRowTsv(const ListRow& row);
// FormatRowTsv appended to out.
void AppendRowTsv(std::string& out, const ListRow& row);

// A row as one JSON object: {"entryId":N,"cells":[{"text":…,"textColour":"#RRGGBB",
// "backColour":"#RRGGBB" or null}]}.
std::string FormatRowJson(const ListRow& row);

// The summary of a run as one JSON object: {"successes":N,"failures":N,"leftOut":N,
// "aborted":false,"notDone":N,"summary":"終わりました。…"}, so that --json output is JSON Lines
// to its last line.
std::string FormatSummaryJson(const RunCounts& counts);
