#pragma once

#include <string>
#include <string_view>

namespace fuzz_checks {

// Reads text as a table file (written to path first) and checks what the reader gives: one
// record for every line after the header, and records that come back the same when written and
// read again. Empty when all holds, else what did not.
std::string CheckTable(std::string_view text, const std::string& path);

}  // namespace fuzz_checks
