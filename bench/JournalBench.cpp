// What the run journal costs: renaming 100,000 files in 100 folders with the journal written
// beside the same run without one. The two runs alternate, so that a busy machine slows both.
// And what taking copies back costs when each copy must be shown to be the run's own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTree.h"
#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "run/Execute.h"
#include "run/JournalUndo.h"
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
    PlanModel model(std::vector<std::string>{Tree().Root()});
    MemoryListView view;
    BuildPlan(view, model, PlanOptions{});
    RunJournal journal(JournalFolder());
    const auto start = std::chrono::steady_clock::now();
    const RunCounts counts = journaled ? ExecutePlan(model, view, NoProgress(), journal)
                                       : ExecutePlan(model, view, NoProgress());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    renamed = counts.successes;
    UndoRenames(model, counts.renamed);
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

// 1,000 files of size bytes in 4 folders, made once for each size.
BenchTree& CopyTree(std::size_t size) {
    static std::unique_ptr<BenchTree> tree;
    static std::size_t madeOf = 0;
    if (!tree || madeOf != size) {
        tree.reset();  // one tree on the disk at a time: 1,000 files of 8 MB are 8 GB
        tree = std::make_unique<BenchTree>(4, 250, size);
        madeOf = size;
    }
    return *tree;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Copies the tree with a journal; the journal's path and the seconds the run took.
std::string CopyRun(std::size_t size, double& seconds) {
    const std::string copies = CopyTree(size).Root() + "-copies";
    std::filesystem::remove_all(copies);
    std::filesystem::create_directories(copies);
    PlanModel model(std::vector<std::string>{CopyTree(size).Root()});
    PathName destination(copies);
    model.destinations.push_back(destination);
    model.folderMap[PathName(CopyTree(size).Root())] = destination.GetID();
    model.copyMode = true;
    MemoryListView view;
    BuildPlan(view, model, PlanOptions{});
    RunJournal journal(JournalFolder());
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ExecutePlan(model, view, NoProgress(), journal));
    seconds = SecondsSince(start);
    return journal.Path();
}

// The journal as a kill before its outcomes were written leaves it: the undo must then read
// each copy against its original.
void LoseOutcomes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::string kept;
    while (std::getline(in, line)) {
        if (!line.starts_with("done\t") && line != "end") {
            kept += line + "\n";
        }
    }
    in.close();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << kept;
}

// Taking back 1,000 copies of 64 KiB, and of 8 MB: each copy and its original opened and read
// byte for byte against each other, whether the outcomes (with the copies' identities) were
// recorded or lost.
void BM_UndoCopies(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    double copy = 0;
    double byIdentity = 0;
    double byBytes = 0;
    int removed = 0;
    for (auto _ : state) {
        double seconds = 0;
        std::string path = CopyRun(size, seconds);
        copy += seconds;
        auto start = std::chrono::steady_clock::now();
        removed = static_cast<int>(UndoRun(path).steps.size());
        byIdentity += SecondsSince(start);

        path = CopyRun(size, seconds);
        LoseOutcomes(path);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(UndoRun(path));
        const double took = SecondsSince(start);
        byBytes += took;
        state.SetIterationTime(took);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["removed"] = removed;
    state.counters["copy_run_s"] = copy / n;
    state.counters["undo_identity_s"] = byIdentity / n;
    state.counters["undo_bytes_s"] = byBytes / n;
}
BENCHMARK(BM_UndoCopies)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2)
    ->Arg(64 << 10)
    ->Arg(8 << 20);

}  // namespace

BENCHMARK_MAIN();
