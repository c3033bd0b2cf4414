#pragma once

#include <string>
#include <vector>

// One record of a table file: its text fields in order, as bytes that are never converted.
using KstRecord = std::vector<std::string>;
using KstRecords = std::vector<KstRecord>;
