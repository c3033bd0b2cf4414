// What the run journal costs: renaming 100,000 files in 100 folders with the journal written
// beside the same run without one. The two runs alternate, so that a busy machine slows both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTree.h"
#include "run/Execute.h"
#include "run/JournalUndo.h"
#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "run/RunJournal.h"

namespace {

BenchTree& Tree() {
    static BenchTree tree(100, 1000);
    return tree;
}

std::string JournalFolder() {
    static const std::string folder = [] {
        const std::string path = Tree().Root() + "-journals/";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Plans the tree, renames it (with a journal when journaled) and takes the renames back; the
// seconds the run took.
double TimedRun(bool journaled, int& renamed) {
    PlanModel model(std::make_unique<ui::SilentProgress>(),
                    std::vector<std::string>{Tree().Root()});
    MemoryListView view;
    BuildPlan(view, model, PlanOptions{});
    RunJournal journal(JournalFolder());
    const auto start = std::chrono::steady_clock::now();
    const RunCounts counts =
        journaled ? ExecutePlan(model, view, journal) : ExecutePlan(model, view);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    renamed = counts.successes;
    UndoRenames(model);
    return took.count();
}

void BM_RenameRunWithJournal(benchmark::State& state) {
    double plain = 0;
    double journaled = 0;
    int renamed = 0;
    for (auto _ : state) {
        plain += TimedRun(false, renamed);
        const double took = TimedRun(true, renamed);
        journaled += took;
        state.SetIterationTime(took);
    }
    state.counters["renamed"] = renamed;
    state.counters["plain_s"] = plain / static_cast<double>(state.iterations());
    state.counters["journal_s"] = journaled / static_cast<double>(state.iterations());
    state.counters["ratio"] = journaled / plain;
}
BENCHMARK(BM_RenameRunWithJournal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
