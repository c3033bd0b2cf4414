// veltrane-cli: plans new names for the files of the sources, prints the plan and, with
// --run, carries it out.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RowFormat.h"
#include "cli/TerminalProgress.h"
#include "plan/Execute.h"
#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "plan/SourceFolder.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailures = 1;
constexpr int kExitUsage = 2;
constexpr int kDepthWithSubfolders = 255;
constexpr int kDepthFolderOnly = 1;

// Points the folder map at the chosen destination, as choosing one in the window does.
void ChooseDestination(PlanModel& model, const CliOptions& options) {
    const auto folder = FirstSourceFolder(model.sources);
    if (folder && options.destination) {
        const PathName& chosen =
            FindOrAddPath(model.destinations, PathName().SetPathTrimmed(*options.destination));
        model.folderMap[*folder] = chosen.GetID();
    }
    model.copyMode = folder && CopiesElsewhere(model, *folder);
}

void PrintRows(const MemoryListView& view, RowFormat format) {
    for (const ListRow& row : view.Rows()) {
        const std::string line = format == RowFormat::Json ? FormatRowJson(row) : FormatRowTsv(row);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}

std::string SummaryText(const RunCounts& counts) {
    char summary[128];
    std::snprintf(summary, sizeof summary, "終わりました。成功 %d個 失敗%d個", counts.successes,
                  counts.failures);
    return summary;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "veltrane-cli: %s\n\n%s", parsed.error.c_str(), UsageText());
        return kExitUsage;
    }
    const CliOptions& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }
    if (options.version) {
        std::printf("veltrane-cli %s\n", VELTRANE_VERSION);
        return kExitOk;
    }

    auto progress = std::make_unique<TerminalProgress>(::isatty(STDERR_FILENO) == 1);
    TerminalProgress& terminal = *progress;
    PlanModel model(std::move(progress), options.sources);
    ChooseDestination(model, options);

    MemoryListView view;
    BuildPlan(view, model, options.keepName,
              options.recursive ? kDepthWithSubfolders : kDepthFolderOnly, options.showFullPath);
    if (!options.run) {
        PrintRows(view, options.format);
        return kExitOk;
    }

    terminal.SetTotal(view.GetCount());
    const RunCounts counts = ExecutePlan(model, view);
    PrintRows(view, options.format);
    std::printf("%s\n", SummaryText(counts).c_str());
    return counts.failures == 0 ? kExitOk : kExitFailures;
}
