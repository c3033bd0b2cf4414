// Planning 100,000 files in 100 folders, beside the least a planner must do.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "bench/BenchTree.h"
#include "plan/FolderSearch.h"
#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "run/Execute.h"
#include "sys/FileSystem.h"

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 1000;

BenchTree& Tree() {
    static BenchTree tree(kFolders, kFilesPerFolder);
    return tree;
}

std::unique_ptr<PlanModel> MakeModel() {
    return std::make_unique<PlanModel>(std::vector<std::string>{Tree().Root()});
}

void BM_BuildPlan(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto model = MakeModel();
        auto view = std::make_unique<MemoryListView>();
        const std::size_t before = ::mallinfo2().uordblks;
        state.ResumeTiming();
        BuildPlan(*view, *model, PlanOptions{});
        state.PauseTiming();
        const std::size_t after = ::mallinfo2().uordblks;
        state.counters["files"] = static_cast<double>(model->entries.size());
        state.counters["bytes_per_file"] =
            static_cast<double>(after - before) / static_cast<double>(model->entries.size());
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildPlan)->Unit(benchmark::kMillisecond)->Iterations(3);

// Plans the tree at root with options, each iteration on a model and a view of its own.
void PlanTree(benchmark::State& state, const std::string& root, const PlanOptions& options) {
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<PlanModel>(std::vector<std::string>{root});
        auto view = std::make_unique<MemoryListView>();
        state.ResumeTiming();
        BuildPlan(*view, *model, options);
        state.PauseTiming();
        state.counters["files"] = static_cast<double>(model->entries.size());
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}

// About as many files, as shots of a JPEG, a RAW and a sidecar each: every file in a unit.
void BM_BuildPlanShotUnits(benchmark::State& state) {
    static BenchTree shots(kFolders, kFilesPerFolder / 3 + 1, 0, {".JPG", ".CR2", ".xmp"});
    PlanTree(state, shots.Root(), {});
}
BENCHMARK(BM_BuildPlanShotUnits)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same tree named with numbers counted per day: each folder's names are read for its
// highest number, and each file takes the next (target: within 1.1x of BM_BuildPlan).
void BM_BuildPlanNumbered(benchmark::State& state) {
    PlanTree(state, Tree().Root(), {.naming = {NameFormat::DayNumber}});
}
BENCHMARK(BM_BuildPlanNumbered)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same tree in date folders below each folder (the argument: 1 years, 2 months, 3 days; the
// tree's times spread over 23 years, so nearly every file has a day folder of its own): each
// file's folder is joined, and looked up as one not made yet (target: within 1.1x of
// BM_BuildPlan).
void PlanInDateFolders(benchmark::State& state, NameFormat format) {
    const DateFolders folders = *DateFoldersOf(static_cast<int>(state.range(0)));
    PlanTree(state, Tree().Root(), {.naming = {.format = format, .folders = folders}});
}

// Date-time names in date folders.
void BM_BuildPlanInDateFolders(benchmark::State& state) {
    PlanInDateFolders(state, NameFormat::Stamp);
}
BENCHMARK(BM_BuildPlanInDateFolders)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(3);

// Numbered names in date folders: each file's numbers are also counted in its folder.
void BM_BuildPlanNumberedInDateFolders(benchmark::State& state) {
    PlanInDateFolders(state, NameFormat::DayNumber);
}
BENCHMARK(BM_BuildPlanNumberedInDateFolders)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3);

// 10,000 files in one folder, of 10,000 seconds or (oneSecond) all of one second, as a tool that
// dropped the modification times leaves them: the letter suffixes of one second go on from where
// the last file stopped (target: within 2x of the different seconds).
void PlanOneFolder(benchmark::State& state, bool oneSecond) {
    static BenchTree distinct(1, 10000);
    static BenchTree burst(1, 10000);
    static const bool oneTime = [] {
        std::vector<std::string> files;
        CollectFiles(burst.Root(), 254, files);
        const auto time = std::filesystem::last_write_time(files.front());
        for (const std::string& file : files) {
            std::filesystem::last_write_time(file, time);
        }
        return true;
    }();
    static_cast<void>(oneTime);
    const BenchTree& tree = oneSecond ? burst : distinct;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<PlanModel>(std::vector<std::string>{tree.Root()});
        auto view = std::make_unique<MemoryListView>();
        state.ResumeTiming();
        BuildPlan(*view, *model, PlanOptions{});
        state.PauseTiming();
        std::size_t longest = 0;
        for (const RenameEntry& entry : model->entries) {
            const std::size_t name = entry.destination.find_last_of('/') + 1;
            longest = std::max(longest, entry.destination.size() - name);
        }
        state.counters["planned"] = static_cast<double>(model->entries.size());
        state.counters["left_out"] =
            static_cast<double>(view->GetCount()) - static_cast<double>(model->entries.size());
        state.counters["longest_name"] = static_cast<double>(longest);
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}
void BM_PlanTenThousandSeconds(benchmark::State& state) {
    PlanOneFolder(state, false);
}
BENCHMARK(BM_PlanTenThousandSeconds)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_PlanTenThousandOfOneSecond(benchmark::State& state) {
    PlanOneFolder(state, true);
}
BENCHMARK(BM_PlanTenThousandOfOneSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of planning: list every file and read its time, then sort by time.
void BM_ListStatSort(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> files;
        CollectFiles(Tree().Root(), 254, files);
        std::vector<std::pair<std::int64_t, std::string>> timed;
        timed.reserve(files.size());
        for (std::string& file : files) {
            timed.emplace_back(sys::StatusOf(file)->modified, std::move(file));
        }
        std::sort(timed.begin(), timed.end());
        benchmark::DoNotOptimize(timed.data());
    }
}
BENCHMARK(BM_ListStatSort)->Unit(benchmark::kMillisecond)->Iterations(3);

// A model that copies root's files into destination.
std::unique_ptr<PlanModel> CopyModel(const std::string& root, const std::string& destination) {
    auto model = std::make_unique<PlanModel>(std::vector<std::string>{root});
    model->folderMap[PathName(root)] = FindOrAddPath(model->destinations, destination).GetID();
    model->copyMode = true;
    return model;
}

// 10,000 files of 4 KiB copied once into a folder of the tree, which then holds them all.
// With sharedTime, the files of each folder come in runs of ten of one time (and one size), so
// that the "already there" rule must look at their bytes.
class CopiedTree {
public:
    explicit CopiedTree(bool sharedTime) : tree(10, 1000, 4096) {
        destination = tree.Root() + "-copies";
        std::filesystem::create_directory(destination);
        if (sharedTime) {
            GiveRunsOneTime();
        }
        auto model = CopyModel(Sources(), destination);
        MemoryListView view;
        BuildPlan(view, *model, PlanOptions{});
        benchmark::DoNotOptimize(ExecutePlan(*model, view, NoProgress()));
    }

    ~CopiedTree() { std::filesystem::remove_all(destination); }
    CopiedTree(const CopiedTree&) = delete;
    CopiedTree& operator=(const CopiedTree&) = delete;

    const std::string& Sources() const { return tree.Root(); }
    const std::string& Destination() const { return destination; }

private:
    void GiveRunsOneTime() {
        std::vector<std::string> files;
        CollectFiles(tree.Root(), 254, files);
        std::sort(files.begin(), files.end());
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto time = std::filesystem::last_write_time(files[i - i % 10]);
            std::filesystem::last_write_time(files[i], time);
        }
    }

    BenchTree tree;
    std::string destination;
};

void PlanSecondCopy(benchmark::State& state, const CopiedTree& copied,
                    const PlanOptions& options = {}) {
    for (auto _ : state) {
        state.PauseTiming();
        auto model = CopyModel(copied.Sources(), copied.Destination());
        MemoryListView view;
        state.ResumeTiming();
        BuildPlan(view, *model, options);
        state.PauseTiming();
        state.counters["files"] = static_cast<double>(view.GetCount());
        state.counters["to_copy"] = static_cast<double>(model->entries.size());
        state.ResumeTiming();
    }
}

// Planning a second copy of 10,000 files that are all there already: one time and size each.
void BM_PlanSecondCopy(benchmark::State& state) {
    static const CopiedTree copied(false);
    PlanSecondCopy(state, copied);
}
BENCHMARK(BM_PlanSecondCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same where every ten files share a time and a size: each is compared with its copy.
void BM_PlanSecondCopyOfLookAlikes(benchmark::State& state) {
    static const CopiedTree copied(true);
    PlanSecondCopy(state, copied);
}
BENCHMARK(BM_PlanSecondCopyOfLookAlikes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second copy named with numbers: only the bytes tell that the files are there.
void BM_PlanSecondCopyNumbered(benchmark::State& state) {
    static const CopiedTree copied(false);
    PlanSecondCopy(state, copied, {.naming = {NameFormat::DayNumber}});
}
BENCHMARK(BM_PlanSecondCopyNumbered)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
