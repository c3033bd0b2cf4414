#pragma once

#include <string>

#include "plan/ListRow.h"
#include "plan/PlanModel.h"
#include "plan/PlanOptions.h"
#include "run/Execute.h"

// A row as one line of tab-separated cells, each row one line: under POSIX paths TAB, line feed,
// carriage return and backslash in a cell are escaped (\t, \n, \r, \\); under Windows paths,
// where no name holds the first three, a backslash is itself and those three are spaces. A
// message about a path has the path in a cell of its own and the message in the next.
std::string FormatRowTsv(const ListRow& row);
// FormatRowTsv appended to out.
void AppendRowTsv(std::string& out, const ListRow& row);

// What a row's cells do not say whole: the operation of its plan entry, and the time source the
// plan was asked for.
struct RowFacts {
    bool planned = false;  // the row shows a plan entry, whose operation follows
    bool copy = false;
    std::string source;
    std::string destination;
    TimeSource timeSource = TimeSource::Modified;
};

// The facts of row, its entry looked up in model.
RowFacts FactsOfRow(const ListRow& row, PlanModel& model, TimeSource timeSource);

// A row as one JSON object, for scripts (the schema is in veltrane-cli --help):
// {"entryId":N,"source":S,"action":"rename"|"copy"|"equal"|"message","destination":D,
//  "outcome":"renamed"|"copied"|"failed"|"notDone"|null,"timeSource":"capture"|"modified",
//  "reason":R,"cells":[{"text":…,"textColour":"#RRGGBB","backColour":"#RRGGBB" or null}]};
// a field that does not apply is null.
std::string FormatRowJson(const ListRow& row, const RowFacts& facts);
// A row as its cells alone: {"entryId":N,"cells":[…]} (an undo's rows, which show no plan).
std::string FormatCellsJson(const ListRow& row);

// The summary of a run as one JSON object: {"successes":N,"failures":N,"leftOut":N,
// "aborted":false,"notDone":N,"summary":"終わりました。…"}, so that --json output is JSON Lines
// to its last line.
std::string FormatSummaryJson(const RunCounts& counts);
