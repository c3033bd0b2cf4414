#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "plan/NamePattern.h"
#include "plan/PlannedOperation.h"
#include "run/IRunRecorder.h"

// Makes the date folders a run's files go to, as the run reaches them (a dry run makes none):
// only folders below the operation's base (a rename's own folder, a copy's destination among the
// run's folders) that are date folders or folders of the plan's folder pattern, each told to the
// recorder before a file goes in. A folder that stands already, whoever made it, is used as it is
// and never recorded as made.
class FolderMaker {
public:
    // folderPattern: the plan's (PlanModel), whose folders it makes too; empty for none.
    FolderMaker(std::vector<RunFolder> runFolders, IRunRecorder* recorder,
                const std::string& folderPattern = {});

    // Makes what is missing of operation's destination folder: 0, or the C error number, for
    // which the operation is not tried.
    [[nodiscard]] int Prepare(const PlannedOperation& operation);

private:
    // The base below which operation's destination folder is a date folder; empty when it is in
    // its base itself, or is no date folder of one.
    std::string BaseOf(const PlannedOperation& operation, std::string_view folder) const;
    [[nodiscard]] int Make(const std::string& folder);

    std::vector<RunFolder> runFolders;
    std::optional<NamePattern> pattern;
    IRunRecorder* recorder;
    std::unordered_set<std::string> ready;  // folders known to stand, made or found
    unsigned long madeCount = 0;            // for the temporary names
};
