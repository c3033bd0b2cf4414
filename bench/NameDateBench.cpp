// Planning 10,000 files whose names state their dates (phones' IMG_20240518_101112.jpg) beside
// planning 10,000 whose names state none, by their modification times: reading the names must
// cost next to nothing (target: within 1.1x).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"

namespace {

constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 1000;

// kFolders folders of kFilesPerFolder empty files named after prefix and a date and time of 2024
// (so that names of the two trees are as long), with random modification times.
class NamedTree {
public:
    explicit NamedTree(const std::string& prefix) {
        root = (std::filesystem::temp_directory_path() /
                ("veltrane-names-" + prefix + std::to_string(::getpid())))
                   .string();
        std::mt19937 random(7);
        for (int folder = 0; folder < kFolders; ++folder) {
            const std::string dir = root + "/" + std::to_string(folder);
            std::filesystem::create_directories(dir);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const int n = folder * kFilesPerFolder + i;
                char name[64];
                std::snprintf(name, sizeof name, "%s_2024%02d%02d_%02d%02d%02d.jpg", prefix.c_str(),
                              n % 12 + 1, n % 28 + 1, n / 3600 % 24, n / 60 % 60, n % 60);
                const std::string path = dir + "/" + name;
                const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
                const time_t modified = 1600000000 + static_cast<time_t>(random() % 100000000);
                const timespec times[2] = {{modified, 0}, {modified, 0}};
                ::futimens(fd, times);
                ::close(fd);
            }
        }
    }
    ~NamedTree() { std::filesystem::remove_all(root); }

    std::string root;
};

void PlanTree(benchmark::State& state, const NamedTree& tree) {
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<PlanModel>(std::vector<std::string>{tree.root});
        auto view = std::make_unique<MemoryListView>();
        state.ResumeTiming();
        BuildPlan(*view, *model, PlanOptions{});
        state.PauseTiming();
        state.counters["files"] = static_cast<double>(model->entries.size());
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
}

void BM_PlanNamesWithDates(benchmark::State& state) {
    static const NamedTree tree("IMG");
    PlanTree(state, tree);
}
BENCHMARK(BM_PlanNamesWithDates)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlanNamesWithoutDates(benchmark::State& state) {
    static const NamedTree tree("DSC");
    PlanTree(state, tree);
}
BENCHMARK(BM_PlanNamesWithoutDates)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
