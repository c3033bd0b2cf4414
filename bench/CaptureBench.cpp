// Planning 10,000 photos by the time they were taken, beside planning them by their modification
// time, and beside ExifTool's dry run of the same renaming when ExifTool is installed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/PhotoTree.h"
#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "tests/support/TempFolder.h"

namespace {

// The photos, written once for all the benchmarks and removed at the end.
class PhotoTree {
public:
    PhotoTree() { WritePhotoTree(folder.Path()); }

    const std::string& Root() const { return folder.Path(); }

private:
    testing_support::TempFolder folder;
};

PhotoTree& Tree() {
    static PhotoTree tree;
    return tree;
}

void Plan(benchmark::State& state, TimeSource source) {
    for (auto _ : state) {
        state.PauseTiming();
        PlanModel model(std::vector<std::string>{Tree().Root()});
        MemoryListView view;
        state.ResumeTiming();
        BuildPlan(view, model, {.timeSource = source});
        state.counters["files"] = static_cast<double>(model.entries.size());
    }
}

void BM_PlanByModificationTime(benchmark::State& state) {
    Plan(state, TimeSource::Modified);
}
BENCHMARK(BM_PlanByModificationTime)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_PlanByCaptureTime(benchmark::State& state) {
    Plan(state, TimeSource::Capture);
}
// Real time: the reading is shared out between threads.
BENCHMARK(BM_PlanByCaptureTime)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// ExifTool names each file after its DateTimeOriginal without renaming it.
void BM_ExifToolDryRun(benchmark::State& state) {
    if (std::system("exiftool -ver >/dev/null 2>&1") != 0) {
        state.SkipWithError("exiftool is not installed (Debian: libimage-exiftool-perl)");
        return;
    }
    const std::string command =
        "exiftool -q -q -r '-testname<DateTimeOriginal' "
        "-d '%Y%m%d-%H%M%S%%-c.%%e' '" +
        Tree().Root() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("exiftool failed");
            return;
        }
    }
}
BENCHMARK(BM_ExifToolDryRun)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
