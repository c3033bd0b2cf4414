#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan/PlanOptions.h"

enum class RowFormat { Tsv, Json };

struct CliOptions {
    std::optional<std::string> destination;  // --to DIR: copy into DIR
    bool inPlace = false;                    // --in-place: rename where the files are
    std::optional<std::string> table;        // --table FILE: the remembered destinations
    // The profile's options (the window's), as the flags override them for this run.
    PlanOptions plan;
    bool runShiftGiven = false;  // a --shift for every file was given (plan.shifts.everyFile)
    bool run = false;
    bool undo = false;    // --undo: take the last run back
    bool journal = true;  // false with --no-undo: the run writes no journal
    RowFormat format = RowFormat::Tsv;
    std::optional<std::string> language;  // --lang ja|en: instead of the locale's
    bool help = false;
    bool version = false;
    std::vector<std::string> sources;
};

struct ParsedOptions {
    CliOptions options;
    std::string error;  // empty when the command line was understood
};

// The options of arguments; the plan's options start from profile's and each flag overrides one.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments,
                           const PlanOptions& profile = {});

std::string UsageText();
// What a usage error prints: the error in one line, and where to read the rest.
std::string UsageErrorText(const std::string& error);

// The value of --lang among arguments, found before the rest is parsed, since the texts of the
// parsing's errors are in that language already.
std::optional<std::string> LanguageOption(const std::vector<std::string>& arguments);
