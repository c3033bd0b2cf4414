// Running a plan beside the least a run must do: renaming 10,000 files beside a plain loop of
// stat and rename, and copying beside copies flushed one by one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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
#include "sys/FileOps.h"

namespace {

// 10,000 empty files in 10 folders, renamed in place.
BenchTree& RenameTree() {
    static BenchTree tree(10, 1000);
    return tree;
}

// 1,000 files of 256 KiB, copied into a folder beside the tree.
BenchTree& CopyTree() {
    static BenchTree tree(4, 250, 256 << 10);
    return tree;
}

struct Planned {
    explicit Planned(const std::string& source, const std::string& copyTo = {}) {
        model = std::make_unique<PlanModel>(std::vector<std::string>{source});
        if (!copyTo.empty()) {
            std::filesystem::create_directories(copyTo);
            PathName destination(copyTo);
            model->destinations.push_back(destination);
            model->folderMap[PathName(source)] = destination.GetID();
            model->copyMode = true;
        }
        BuildPlan(view, *model, PlanOptions{});
    }

    std::unique_ptr<PlanModel> model;
    MemoryListView view;
};

void BM_RenameRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Planned planned(RenameTree().Root());
        state.ResumeTiming();
        const RunCounts counts = ExecutePlan(*planned.model, planned.view, NoProgress());
        state.PauseTiming();
        state.counters["renamed"] = counts.successes;
        UndoRenames(*planned.model, counts.renamed);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenameRun)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor of a rename run: a plain loop of stat and rename over the same plan.
void BM_StatRenameLoop(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Planned planned(RenameTree().Root());
        state.ResumeTiming();
        for (const RenameEntry& entry : planned.model->entries) {
            struct stat status {};
            if (::stat(entry.source.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
                std::rename(entry.source.c_str(), entry.destination.c_str());
            }
        }
        state.PauseTiming();
        for (const RenameEntry& entry : planned.model->entries) {
            std::rename(entry.destination.c_str(), entry.source.c_str());
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StatRenameLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

std::string CopyFolder() {
    return CopyTree().Root() + "-copies";
}

// Starts every copy benchmark with no dirty data of its own waiting to be written.
void Settle() {
    std::filesystem::remove_all(CopyFolder());
    ::sync();
}

// A copy run as the tool makes it: every copy unnamed until whole, one flush of the
// destination's file system before the counts.
void BM_CopyRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Settle();
        Planned planned(CopyTree().Root(), CopyFolder());
        state.ResumeTiming();
        const RunCounts counts = ExecutePlan(*planned.model, planned.view, NoProgress());
        state.counters["copied"] = counts.successes;
    }
}
BENCHMARK(BM_CopyRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// The other way to the same guarantee: every copy flushed to the disk on its own.
void BM_CopyEachFlushed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Settle();
        Planned planned(CopyTree().Root(), CopyFolder());
        state.ResumeTiming();
        for (const RenameEntry& entry : planned.model->entries) {
            benchmark::DoNotOptimize(sys::CopyNoOverwrite(entry.source, entry.destination));
            const int fd = ::open(entry.destination.c_str(), O_RDONLY);
            ::fsync(fd);
            ::close(fd);
        }
        const int folder = ::open(CopyFolder().c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(folder);
        ::close(folder);
    }
}
BENCHMARK(BM_CopyEachFlushed)->Unit(benchmark::kMillisecond)->Iterations(3);

// Copies that are never flushed: what the flush costs.
void BM_CopyUnflushed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Settle();
        Planned planned(CopyTree().Root(), CopyFolder());
        state.ResumeTiming();
        for (const RenameEntry& entry : planned.model->entries) {
            benchmark::DoNotOptimize(sys::CopyNoOverwrite(entry.source, entry.destination));
        }
    }
}
BENCHMARK(BM_CopyUnflushed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
