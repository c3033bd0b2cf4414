// Loading and saving the table of remembered destinations: N "DestDir" and N "DirMap" records.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "progress/SilentProgress.h"
#include "store/Destinations.h"

namespace {

// A table of count destinations and count folders, each mapped to one of them, in a folder of
// its own that goes with the object.
class BenchTable {
public:
    explicit BenchTable(int count) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            std::abort();
        }
        this->folder = folder;
        path = folder + "/veltrane.csv";
        std::ofstream out(path, std::ios::binary);
        out << "\r\n";
        for (int i = 0; i < count; ++i) {
            out << "\"DestDir\",\"/media/photos/album " << i << "\"\r\n";
        }
        for (int i = 0; i < count; ++i) {
            out << "\"DirMap\",\"/home/user/camera/" << i << "\",\"/media/photos/album "
                << (i * 7919) % count << "\"\r\n";
        }
    }
    ~BenchTable() { std::filesystem::remove_all(folder); }
    BenchTable(const BenchTable&) = delete;
    BenchTable& operator=(const BenchTable&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string folder;
    std::string path;
};

std::unique_ptr<PlanModel> MakeModel() {
    return std::make_unique<PlanModel>(std::make_unique<ui::SilentProgress>(),
                                       std::vector<std::string>{});
}

// Opening the table and loading what it remembers, as every start does.
void BM_LoadTable(benchmark::State& state) {
    const BenchTable table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CKstDBMgr store;
        auto model = MakeModel();
        store.OpenDatabase(table.Path());
        LoadDestinations(*model, store);
        benchmark::DoNotOptimize(model->folderMap.size());
    }
    state.counters["records"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(BM_LoadTable)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Loading, mapping one folder anew and saving: the save reads the table again under its lock
// and merges.
void BM_LoadChangeAndSaveTable(benchmark::State& state) {
    const BenchTable table(static_cast<int>(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        CKstDBMgr store;
        auto model = MakeModel();
        store.OpenDatabase(table.Path());
        LoadDestinations(*model, store);
        model->folderMap[PathName("/home/user/camera/new")] =
            FindOrAddPath(model->destinations, "/media/photos/new " + std::to_string(run++))
                .GetID();
        if (SaveDestinations(*model, store) != 0) {
            state.SkipWithError("the table could not be saved");
        }
    }
    state.counters["records"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(BM_LoadChangeAndSaveTable)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
