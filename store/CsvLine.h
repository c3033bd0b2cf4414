#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/KstRecord.h"

// One line of a CSV table file and the record it holds.
//
// The writer puts every field in double quotes and doubles the double quotes inside it. The
// reader also takes unquoted fields and sections quoted with apostrophes, which may open and
// close anywhere in a field; an empty last field is not kept, so an empty line holds no field.

// The most fields a record keeps. The program's own records hold three; a line of another
// program with millions of empty fields would otherwise take 32 bytes of memory for each byte.
constexpr std::size_t kMostCsvFields = 1024;

// The fields of line, the first kMostCsvFields of them; a CR, LF or NUL ends the line early.
KstRecord ParseCsvLine(std::string_view line);

// Appends record to text as one line ending in CR LF, and returns true. A field holding CR, LF
// or NUL would come back as two lines or a cut one, so such a record is not written at all and
// the result is false.
bool AppendCsvLine(const KstRecord& record, std::string& text);
