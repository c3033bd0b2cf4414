// Planning 10,000 photos by the time they were taken, beside planning them by their modification
// time, and beside ExifTool's dry run of the same renaming when ExifTool is installed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "tests/support/TempFolder.h"
#include "tests/support/photos/Photos.h"

namespace {

constexpr int kFolders = 10;
constexpr int kPhotosPerFolder = 1000;
constexpr std::int64_t kModified = 1262304000;  // 2010-01-01 00:00:00 UTC
const std::string kTaken = "2004:01:23 10:23:34";
constexpr std::size_t kThumbnailSize = 8000;  // a camera's 160x120 thumbnail

// kFolders folders of small JPEGs with thumbnails, each taken a second after the one before.
class PhotoTree {
public:
    PhotoTree() {
        const std::string model = testing_support::WritePhotoWithThumbnail(
            folder / "model.jpg", {{"Exif.Photo.DateTimeOriginal", kTaken}}, kModified,
            kThumbnailSize);
        const std::string bytes = testing_support::ReadFile(model);
        std::remove(model.c_str());
        const std::size_t at = bytes.find(kTaken);
        for (int i = 0; i < kFolders * kPhotosPerFolder; ++i) {
            std::string photo = bytes;
            char taken[32];
            std::snprintf(taken, sizeof taken, "2004:01:%02d %02d:%02d:%02d", 1 + i / 86400,
                          i / 3600 % 24, i / 60 % 60, i % 60);
            photo.replace(at, kTaken.size(), taken);
            char name[64];
            std::snprintf(name, sizeof name, "f%02d/IMG_%05d.JPG", i / kPhotosPerFolder, i);
            testing_support::WriteFile(folder / name, photo, kModified - i);
        }
    }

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
