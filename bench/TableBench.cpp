// Loading and saving the table of remembered destinations: N "DestDir" and N "DirMap" records;
// and reading tables that are not the program's: one huge line, or very many records.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "progress/SilentProgress.h"
#include "store/Destinations.h"
#include "store/KstCsvFile.h"

namespace {

// A table of count destinations and count folders, each mapped to one of them, in a folder of
// its own that goes with the object.
class BenchTable {
public:
    explicit BenchTable(int count) {
        std::ofstream out = Create();
        out << "\r\n";
        for (int i = 0; i < count; ++i) {
            out << "\"DestDir\",\"/media/photos/album " << i << "\"\r\n";
        }
        for (int i = 0; i < count; ++i) {
            out << "\"DirMap\",\"/home/user/camera/" << i << "\",\"/media/photos/album "
                << (i * 7919) % count << "\"\r\n";
        }
    }
    // A table whose text is text.
    explicit BenchTable(const std::string& text) { Create() << text; }
    ~BenchTable() { std::filesystem::remove_all(folder); }
    BenchTable(const BenchTable&) = delete;
    BenchTable& operator=(const BenchTable&) = delete;

    const std::string& Path() const { return path; }

private:
    std::ofstream Create() {
        std::string made =
            (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
        if (::mkdtemp(made.data()) == nullptr) {
            std::abort();
        }
        folder = made;
        path = folder + "/veltrane.csv";
        return std::ofstream(path, std::ios::binary);
    }

    std::string folder;
    std::string path;
};

std::unique_ptr<PlanModel> MakeModel() {
    return std::make_unique<PlanModel>(std::vector<std::string>{});
}

// Opening the table and loading what it remembers, as every start does.
void BM_LoadTable(benchmark::State& state) {
    const BenchTable table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CKstDBMgr store;
        auto model = MakeModel();
        benchmark::DoNotOptimize(store.OpenDatabase(table.Path()));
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
        benchmark::DoNotOptimize(store.OpenDatabase(table.Path()));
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

// Tables no program of ours wrote, of about 32 MiB each.
std::string MalformedText(int shape) {
    constexpr std::size_t kSize = std::size_t{32} << 20;
    switch (shape) {
        case 0:  // one line of one field, never closed
            return "h\r\n\"DestDir\",\"" + std::string(kSize, 'x');
        case 1:  // one line of empty fields
            return "h\r\n" + std::string(kSize, ',');
        case 2:  // one line of short fields
        {
            std::string text = "h\r\n";
            while (text.size() < kSize) {
                text += "ab,";
            }
            return text;
        }
        default:  // 300,000 records of many short fields
        {
            std::string text = "h\r\n";
            std::string record;
            while (record.size() < kSize / 300000) {
                record += "\"a\",";
            }
            record += "\r\n";
            for (int i = 0; i < 300000; ++i) {
                text += record;
            }
            return text;
        }
    }
}

// Reading a malformed table as a start does: the time, and the memory held once it is read
// beside the size of the file.
void BM_ReadMalformedTable(benchmark::State& state) {
    const std::string text = MalformedText(static_cast<int>(state.range(0)));
    const BenchTable table(text);
    // Large blocks are mapped apart from the heap proper.
    const auto held = [] {
        const struct mallinfo2 info = ::mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    for (auto _ : state) {
        const std::size_t before = held();
        CKstDBMgr store;
        auto model = MakeModel();
        benchmark::DoNotOptimize(store.OpenDatabase(table.Path()));
        LoadDestinations(*model, store);
        const std::size_t after = held();
        state.counters["held_per_file_byte"] =
            static_cast<double>(after - before) / static_cast<double>(text.size());
    }
}
BENCHMARK(BM_ReadMalformedTable)
    ->ArgName("shape")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
