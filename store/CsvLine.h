#pragma once

#include <string>
#include <string_view>

#include "store/KstRecord.h"

// One line of a CSV table file and the record it holds.
//
// The writer puts every field in double quotes and doubles the double quotes inside it. The
// reader also takes unquoted fields and sections quoted with apostrophes, which may open and
// close anywhere in a field; an empty last field is not kept, so an empty line holds no field.

// The fields of line; a CR, LF or NUL ends the line early.
KstRecord ParseCsvLine(std::string_view line);

// Appends record to text as one line ending in CR LF, and returns true. A field holding CR, LF
// or NUL would come back as two lines or a cut one, so such a record is not written at all and
// the result is false.
bool AppendCsvLine(const KstRecord& record, std::string& text);
