#include "cli/CliOptions.h"

#include "plan/DateFolders.h"
#include "plan/FileTime.h"
#include "plan/NameParts.h"
#include "plan/NamePattern.h"
#include "plan/Texts.h"
#include "sys/Folders.h"
#include "sys/Text.h"
#include "sys/Translation.h"

using sys::FillIn;

namespace {

// The part before the first '=', or the whole argument when it has none, since substr then gets
// npos as its length. Both "--to" and "--to=a=b" give "--to".
std::string OptionName(const std::string& argument) {
    return argument.substr(0, argument.find('='));
}

bool IsNamingOption(const std::string& name) {
    return name == "--format" || name == "--prefix" || name == "--suffix" || name == "--digits" ||
           name == "--folders" || name == "--name";
}

// The options a name pattern takes the place of.
bool GivesWayToPattern(const std::string& name) {
    return name == "--format" || name == "--prefix" || name == "--suffix" || name == "--digits";
}

bool IsValueOption(const std::string& argument) {
    const std::string name = OptionName(argument);
    return name == "--to" || name == "--table" || name == "--time-source" ||
           name == "--video-time" || name == "--lang" || name == "--shift" || IsNamingOption(name);
}

// The time source a --time-source value names; an error text when it names none this build has.
std::string ApplyTimeSource(const std::string& value, CliOptions& options) {
    if (value == "modified") {
        options.plan.timeSource = TimeSource::Modified;
    } else if (value != "capture") {
        return FillIn(TR("--time-source takes modified or capture, not %s"), {value});
    } else if (!CaptureTimeAvailable()) {
        return TR(
            "--time-source capture is not available in this build (it reads no photo "
            "metadata)");
    } else {
        options.plan.timeSource = TimeSource::Capture;
    }
    return {};
}

// The reading of a video's movie header time a --video-time value names; an error text when it
// names none.
std::string ApplyVideoTime(const std::string& value, CliOptions& options) {
    if (value == "utc") {
        options.plan.videoTime = VideoTime::Utc;
    } else if (value == "local") {
        options.plan.videoTime = VideoTime::Local;
    } else {
        return FillIn(TR("--video-time takes utc or local, not %s"), {value});
    }
    return {};
}

// The line a refused pattern of option gives.
std::string PatternError(const std::string& option, const PatternRefusal& refusal) {
    switch (refusal.fault) {
        case PatternFault::UnknownField:
            return FillIn(TR("%s: unknown field %s (the fields are {yyyy} {mm} {dd} {HH} {MM} "
                             "{SS} {n} {n:W} {name} {camera})"),
                          {option, refusal.detail});
        case PatternFault::UnbalancedBrace:
            return FillIn(TR("%s: a %s without its pair"), {option, refusal.detail});
        case PatternFault::RefusedText:
            return option + ": " + texts::RefusedNamePart(*refusal.part);
        case PatternFault::EmptyStep:
            return FillIn(TR("%s: %s names an empty folder (a / first, last or twice)"),
                          {option, refusal.detail});
        case PatternFault::DotStep:
            return FillIn(TR("%s: a folder cannot be %s"), {option, refusal.detail});
        case PatternFault::NumberInFolders:
            return FillIn(TR("%s: {n} numbers files, not folders"), {option});
        case PatternFault::NameInFolders:
            return FillIn(TR("%s: {name} names files, not folders"), {option});
        case PatternFault::TwoNumbers:
            return FillIn(TR("%s: {n} is given twice"), {option});
        case PatternFault::NoTime:
            break;
    }
    return FillIn(TR("%s: %s has no field of the time, {n} or {name}"), {option, refusal.detail});
}

// The naming choice the value of option (IsNamingOption) names; an error text when it is refused.
std::string ApplyNaming(const std::string& option, const std::string& value,
                        NamingOptions& naming) {
    if (option == "--format") {
        const char* const names[] = {"stamp", "day-number", "month-number", "number", "keep"};
        for (int i = 0; i < kNameFormatCount; ++i) {
            if (value == names[i]) {
                naming.format = *NameFormatOf(i);
                return {};
            }
        }
        return FillIn(TR("--format takes stamp, day-number, month-number, number or keep, not %s"),
                      {value});
    }
    if (option == "--name") {
        ParsedPattern parsed = ParseNamePattern(value);
        if (parsed.refusal) {
            return PatternError(option, *parsed.refusal);
        }
        naming.namePattern = std::move(parsed.pattern);
        return {};
    }
    if (option == "--folders" && value.find_first_of("{}") != std::string::npos) {
        ParsedPattern parsed = ParseFolderPattern(value);
        if (parsed.refusal) {
            return PatternError(option, *parsed.refusal);
        }
        naming.folderPattern = std::move(parsed.pattern);
        return {};
    }
    if (option == "--folders") {
        naming.folderPattern = NamePattern{};
        const auto folders = DateFoldersNamed(value);
        if (!folders) {
            return FillIn(TR("--folders takes none, year, year/month, year/month/day, date or a "
                             "pattern with a field, not %s"),
                          {value});
        }
        naming.folders = *folders;
        return {};
    }
    if (option == "--digits") {
        const auto digits = sys::DecimalNumber(value);
        if (!digits || *digits < kFewestDigits || *digits > kMostDigits) {
            return FillIn(TR("--digits takes a number from 2 to 7, not %s"), {value});
        }
        naming.digits = static_cast<int>(*digits);
        return {};
    }
    if (const auto refusal = CheckAffix(value)) {
        return option + ": " + texts::RefusedNamePart(*refusal);
    }
    (option == "--prefix" ? naming.prefix : naming.suffix) = value;
    return {};
}

// The shift a --shift value names, for the run ("+0:01:30") or, before its last "=", for a camera
// model ("Canon EOS R6=+0:01:30"); an error text when it names none or repeats one.
std::string ApplyShift(const std::string& value, CliOptions& options) {
    const auto equals = value.rfind('=');
    const std::string model = equals == std::string::npos ? std::string() : value.substr(0, equals);
    const std::string written = equals == std::string::npos ? value : value.substr(equals + 1);
    bool outOfRange = false;
    const auto seconds = ParseClockShift(written, &outOfRange);
    if (outOfRange) {
        return FillIn(TR("--shift %s leaves the years a name can hold (1 to 9999)"), {written});
    }
    if (!seconds || (equals != std::string::npos && model.empty())) {
        return FillIn(TR("--shift takes [MODEL=][+|-][D:]HH:MM:SS, not %s"), {value});
    }
    ClockShifts& shifts = options.plan.shifts;
    if (equals == std::string::npos) {
        if (options.runShiftGiven) {
            return TR("--shift for every file is given twice");
        }
        options.runShiftGiven = true;
        shifts.everyFile = *seconds;
        return {};
    }
    for (const ClockShifts::ModelShift& given : shifts.models) {
        if (given.model == model) {
            return FillIn(TR("--shift for %s is given twice"), {model});
        }
    }
    shifts.models.push_back({model, *seconds});
    return {};
}

// Takes the value of the option at arguments[i], written "--name value" or "--name=value";
// false when there is none.
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& i, std::string& value) {
    const std::string& argument = arguments[i];
    // Only the first '=' separates, so a value may hold others: "--to=a=b" gives "a=b".
    const auto equals = argument.find('=');
    if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
        // Moves the caller's index onto the value, so that the caller's loop does not meet it
        // again as an argument of its own. The next argument is taken whatever it begins with.
        value = arguments[++i];
    } else {
        return false;
    }
    // An empty value counts as none: "--to=" ends in the same error as "--to" at the end of the
    // line.
    return !value.empty();
}

// Sets the flag that a switch without a value names; false for an unknown switch.
bool ApplySwitch(const std::string& argument, CliOptions& options) {
    PlanOptions& plan = options.plan;
    if (argument == "--keep-name" || argument == "--no-keep-name") {
        plan.keepName = argument == "--keep-name";
    } else if (argument == "--recursive" || argument == "--no-recursive") {
        plan.depth = SearchDepth(argument == "--recursive");
    } else if (argument == "--pairs" || argument == "--no-pairs") {
        plan.pairs = argument == "--pairs";
    } else if (argument == "--full-path") {
        plan.showFullPath = true;
    } else if (argument == "--in-place") {
        options.inPlace = true;
    } else if (argument == "--run") {
        options.run = true;
    } else if (argument == "--undo") {
        options.undo = true;
    } else if (argument == "--no-undo") {
        options.journal = false;
    } else if (argument == "--tsv") {
        options.format = RowFormat::Tsv;
    } else if (argument == "--json") {
        options.format = RowFormat::Json;
    } else if (argument == "--help" || argument == "-h") {
        options.help = true;
    } else if (argument == "--version") {
        options.version = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments, const PlanOptions& profile) {
    ParsedOptions parsed;
    CliOptions& options = parsed.options;
    options.plan = profile;
    bool onlySources = false;
    std::string givingWay;  // the last option given that a name pattern takes the place of
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlySources || argument.empty() || argument[0] != '-' || argument == "-") {
            options.sources.push_back(argument);
        } else if (argument == "--") {
            onlySources = true;
        } else if (IsValueOption(argument)) {
            std::string value;
            if (!TakeValue(arguments, i, value)) {
                parsed.error = FillIn(TR("%s needs a value"), {OptionName(argument)});
                return parsed;
            }
            if (OptionName(argument) == "--time-source" || OptionName(argument) == "--video-time") {
                parsed.error = OptionName(argument) == "--time-source"
                                   ? ApplyTimeSource(value, options)
                                   : ApplyVideoTime(value, options);
                if (!parsed.error.empty()) {
                    return parsed;
                }
            } else if (IsNamingOption(OptionName(argument))) {
                if (GivesWayToPattern(OptionName(argument))) {
                    givingWay = OptionName(argument);
                }
                parsed.error = ApplyNaming(OptionName(argument), value, options.plan.naming);
                if (!parsed.error.empty()) {
                    return parsed;
                }
            } else if (OptionName(argument) == "--lang") {
                options.language = value;
            } else if (OptionName(argument) == "--shift") {
                parsed.error = ApplyShift(value, options);
                if (!parsed.error.empty()) {
                    return parsed;
                }
            } else {
                (OptionName(argument) == "--to" ? options.destination : options.table) = value;
            }
        } else if (!ApplySwitch(argument, options)) {
            parsed.error = FillIn(TR("unknown option %s"), {argument});
            return parsed;
        }
    }
    if (options.undo && (options.run || !options.sources.empty())) {
        parsed.error = TR("--undo takes neither --run nor a source");
    } else if (!options.help && !options.version && !options.undo && options.sources.empty()) {
        parsed.error = TR("no source given");
    } else if (!givingWay.empty() && !options.plan.naming.namePattern.Empty()) {
        parsed.error = FillIn(TR("--name makes the whole name: it excludes %s"), {givingWay});
    } else if (options.destination && options.inPlace) {
        parsed.error = TR("--to and --in-place exclude each other");
    } else if (!options.plan.shifts.models.empty() &&
               options.plan.timeSource != TimeSource::Capture) {
        parsed.error = TR("--shift for a camera model needs --time-source capture");
    }
    return parsed;
}

namespace {

// Where this build keeps the table and the run journals, in words and as the path it is now.
std::string DataFolderText() {
    const std::string where = sys::DataFolderPlace();
    const std::string path = sys::DataFolder(false);
    // With no path to show, the text has only the description of the place, so the help never
    // prints an empty path line.
    if (path.empty()) {
        return FillIn(TR("The data folder is %s.\n"), {where});
    }
    return FillIn(TR("The data folder is %s, here\n  %s\n"), {where, path});
}

std::string TimeSourceText() {
    std::string text =
        TR("  --time-source modified|capture\n"
           "                  name files after their modification time (the default) or after\n"
           "                  the time the photo or video says it was taken; a file without one\n"
           "                  keeps its modification time and its row says \"(更新日時)\"\n");
    // Asks the same question as ApplyTimeSource, so the help and the parser agree on whether
    // capture can be chosen.
    if (!CaptureTimeAvailable()) {
        text +=
            TR("                  (capture is not available in this build: it reads no photo\n"
               "                  metadata)\n");
    }
    return text;
}

}  // namespace

// One message a paragraph or option, so that a translation may break its own lines.
std::string UsageText() {
    return TR("Usage: veltrane-cli [OPTIONS] SOURCE...\n"
              "Gives files new names made from their modification time (20040123-102334.JPG).\n"
              "A SOURCE is a file or a folder. Without --run nothing is changed: the plan is "
              "printed.\n") +
           "\n" +
           TR("  --to DIR        copy the files into DIR, an existing folder, under their new "
              "names,\n"
              "                  and remember DIR for each folder of the sources\n") +
           TR("  --in-place      give the files their new names where they are, and remember "
              "that\n"
              "                  (without --to or --in-place: what was remembered for the folder,\n"
              "                  else in place)\n") +
           TR("  --table FILE    the .csv file that remembers destinations (default: veltrane.csv\n"
              "                  in the data folder, shared with the window)\n") +
           TR("  --keep-name     keep the old name after the time: 20040123-102334_IMG_12.JPG\n") +
           TR("  --format stamp|day-number|month-number|number|keep\n"
              "                  the form of the new name: date and time (the default,\n"
              "                  20040123-102334.JPG), a number per day (20040123_0001.JPG),\n"
              "                  per month (200401_00001.JPG) or per folder (000001.JPG), or\n"
              "                  the old name (keep); numbers go on after the folder's highest\n") +
           TR("  --prefix TEXT   put TEXT before the new name: trip_20040123-102334.JPG\n") +
           TR("  --suffix TEXT   put TEXT after it, before the extension: 20040123-102334_a7.JPG;\n"
              "                  neither takes / \\ : * ? \" < > |, a control character, a space\n"
              "                  first or last, a dot last, or more than 64 bytes\n") +
           TR("  --digits N      a number's least digits, 2 to 7 (by default 4, 5 and 6 as\n"
              "                  above); a number that needs more takes them\n") +
           TR("  --folders none|year|year/month|year/month/day|date\n"
              "                  put each file in a folder of its date, made when the run\n"
              "                  needs it: 2004, 2004/01, 2004/01/23 or 2004-01-23, below the\n"
              "                  destination, or below the file's own folder in place\n") +
           TR("  --name PATTERN  make the whole new name from PATTERN, as ExifTool or f2 do,\n"
              "                  instead of --format, --prefix and --suffix (keep the old name\n"
              "                  with {name}): {yyyy} {mm} {dd} {HH} {MM} {SS} of the file's\n"
              "                  time; {n} a number, {n:4} one of at least 4 digits, counted\n"
              "                  per folder and per the rest of the name, going on after the\n"
              "                  folder's highest (a pair or a Live Photo takes one); {name}\n"
              "                  the old name; {camera} the model the photo or video names\n"
              "                  (with --time-source capture, else nothing); in a value from\n"
              "                  a file / \\ : * ? \" < > | become _; --name "
              "'{yyyy}{mm}{dd}_{n:4}'\n"
              "                  gives 20040123_0001.JPG, --name '{camera}_{HH}{MM}{SS}'\n"
              "                  gives Canon EOS R6_102334.JPG\n") +
           TR("  --folders PATTERN\n"
              "                  put each file in the folders PATTERN gives, / between them,\n"
              "                  with the fields of --name but {n} and {name}; a folder whose\n"
              "                  fields give nothing is left out: --folders '{yyyy}/{camera}'\n"
              "                  gives 2004/Canon EOS R6/; the text of a pattern is refused as\n"
              "                  a prefix is (a / only between folders, no . or .. folder)\n") +
           TR("  --no-recursive  do not search the subfolders of a source folder\n") +
           TR("  --no-pairs      name sidecars (.xmp .thm .aae), the RAW file of a RAW+JPEG pair "
              "and\n"
              "                  a Live Photo's video by their own times; by default they take\n"
              "                  their photo's new name\n") +
           TR("  --no-keep-name, --recursive, --pairs\n"
              "                  the opposites of --keep-name, --no-recursive, --no-pairs\n") +
           TR("  --full-path     show each new name as a full path\n") + TimeSourceText() +
           TR("                  a file without a capture time whose name states its date\n"
              "                  (IMG-20240518-WA0001.jpg, PXL_20240518_101112345.jpg,\n"
              "                  IMG_20240518_101112.jpg, Screenshot_20240518-101112.png,\n"
              "                  signal-2024-05-18-101112.jpg), or that has Google Takeout's\n"
              "                  JSON beside it (IMG_1.jpg.json), is named by that time instead,\n"
              "                  in either mode; its row says \"(ファイル名の日時)\" or\n"
              "                  \"(Takeoutの撮影日時)\", and the JSON takes its photo's name\n") +
           TR("  --video-time utc|local\n"
              "                  how a video's own creation time is read when it states no local\n"
              "                  time beside it: as UTC (the default, as its format says) or as "
              "the\n"
              "                  local time many cameras write there\n") +
           TR("  --shift [+|-][D:]HH:MM:SS\n"
              "                  add this to the time of every file before it is named (a clock\n"
              "                  set wrong: --shift -1:02:00:00 is a day and two hours back); its\n"
              "                  row says \"(時刻補正 +0:01:30)\"\n") +
           TR("  --shift 'MODEL=[+|-][D:]HH:MM:SS'\n"
              "                  with --time-source capture: add this to the time of the photos\n"
              "                  and videos of one camera model, as a photo's EXIF or a video's\n"
              "                  QuickTime metadata names it ('Canon EOS R6=+0:01:30');\n"
              "                  a run remembers it, and a later plan with that camera's photos\n"
              "                  offers it again ('MODEL=0:00:00' forgets it)\n") +
           TR("  --run           carry the plan out, then print each row with its outcome\n") +
           TR("  --undo          take the last run back (even after a crash or a restart): each\n"
              "                  renamed file gets its old name back, each copy made is removed,\n"
              "                  unless it changed since the run or its old name is taken; one\n"
              "                  row per file, then the counts; a second --undo does nothing\n") +
           TR("  --no-undo       with --run: write no journal, so the run cannot be taken back\n"
              "                  (by default a run whose journal cannot be written does not "
              "start)\n") +
           TR("  --tsv           one line per row, cells separated by TAB (the default);\n"
              "                  TAB, line feed and backslash in a cell are written \\t, \\n, "
              "\\\\\n") +
           TR("                  (on Windows, where no name holds a TAB or a line feed, a\n"
              "                  backslash is written as itself)\n") +
           TR("  --json          one JSON object per row, and with --run one for the counts\n"
              "                  (JSON Lines, in UTF-8)\n") +
           TR("  --lang ja|en    the language of the texts (by default the locale's)\n") +
           TR("  --help          show this text\n") + TR("  --version       show the version\n") +
           "\n" +
           TR("The options of the plan (the old name kept, subfolders, pairs, the time source,\n"
              "the video time) start as the window's settings leave them in the profile; each\n"
              "one given here overrides its setting for this run only: the tool never changes\n"
              "the window's settings.\n") +
           TR("With --json each row has the fields entryId, source, action (rename, copy, equal:\n"
              "already there, message: a source left out), destination, outcome (renamed, copied,\n"
              "failed, notDone; null in a dry run), timeSource (capture or modified), reason (why\n"
              "a file was left out or failed) and cells (the window's cells: text and colours);\n"
              "a field that does not apply is null. With --run the last line holds the counts:\n"
              "successes, failures, leftOut, aborted, notDone and summary.\n") +
           TR("Destinations are remembered only after --run; a dry run writes nothing.\n"
              "Every run is recorded in the data folder (the last 5 are kept) so that --undo can\n"
              "take it back.\n") +
           TR("Links in a source folder are not followed (out of the folders given, or to a\n"
              "file reached anyway), nor are pipes, sockets and devices read: each gets a row\n"
              "and counts as left out. A source given as a link is followed. No file is planned\n"
              "twice.\n") +
           DataFolderText() +
           TR("Exit status: 0 when no operation failed, 1 when one failed, a source file was\n"
              "left out of the plan or the journal could not be written (for --undo: a file\n"
              "was left as it is, the journal is damaged, or the last run is still going),\n"
              "2 for a usage error,\n"
              "130 when Ctrl-C stopped the run.\n") +
           TR("Ctrl-C before the run begins ends the tool at once, with nothing touched.\n") +
           TR("Ctrl-C during --run stops after the current file; the rows and the counts are\n"
              "printed and the destinations remembered as after a whole run.\n");
}

std::string UsageErrorText(const std::string& error) {
    return "veltrane-cli: " + error + "\n" + TR("See 'veltrane-cli --help' for the options.\n");
}

// The last --lang with a value wins, as in ParseOptions: "--lang ja --lang=en" gives "en". The
// search ends at "--", since what follows are sources even when one is named "--lang".
std::optional<std::string> LanguageOption(const std::vector<std::string>& arguments) {
    std::optional<std::string> language;
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (OptionName(arguments[i]) != "--lang") {
            continue;
        }
        std::string value;
        // A missing value is passed over in silence and keeps an earlier language; ParseOptions
        // reports it later.
        if (TakeValue(arguments, i, value)) {
            language = value;
        }
    }
    return language;
}
