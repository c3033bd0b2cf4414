// Compares planning 100,000 files into memory with planning them into the shown file list, and
// a run of 10,000 renames reported to nobody with the same run behind the progress window; and
// times switching 20,000 shown rows between names with and without their folders.
// Run under a display: xvfb-run -a build/bench/gui/veltrane_gui_bench
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <map>
#include <memory>
#include <string>

#include "bench/BenchTree.h"
#include "plan/MemoryListView.h"
#include "plan/Scan.h"
#include "progress/SilentProgress.h"
#include "run/Execute.h"
#include "run/JournalUndo.h"
#include "ui/controls/FileListBox.h"
#include "ui/controls/FileListView.h"
#include "ui/dialogs/ProgressBar.h"

namespace {

constexpr int kPlannedFiles = 100000;
constexpr int kRenamedFiles = 10000;
constexpr int kSwitchedRows = 20000;

// A generated tree of count files in folders of 1000, made once per size.
const BenchTree& TreeOf(int count) {
    static std::map<int, std::unique_ptr<BenchTree>> trees;
    auto& tree = trees[count];
    if (!tree) {
        tree = std::make_unique<BenchTree>(count / 1000, 1000);
    }
    return *tree;
}

PlanModel ModelOf(const std::string& folder) {
    return PlanModel(std::vector<std::string>{folder});
}

// The file list shown in a frame, as the main window holds it.
struct ShownList {
    ShownList() {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 600));
        list = new FileListBox(frame, wxID_ANY, wxDefaultPosition, wxSize(880, 580));
        view.Attach(*list);
        frame->Show();
    }
    ~ShownList() {
        view.Detach();
        frame->Destroy();
    }
    wxFrame* frame;
    FileListBox* list;
    FileListView view;
};

void BM_PlanIntoMemory(benchmark::State& state) {
    const BenchTree& tree = TreeOf(kPlannedFiles);
    for (auto _ : state) {
        PlanModel model = ModelOf(tree.Root());
        MemoryListView view;
        BuildPlan(view, model, {.showFullPath = true});
        benchmark::DoNotOptimize(view.GetCount());
    }
}

void BM_PlanIntoShownList(benchmark::State& state) {
    const BenchTree& tree = TreeOf(kPlannedFiles);
    ShownList shown;
    for (auto _ : state) {
        PlanModel model = ModelOf(tree.Root());
        BuildPlan(shown.view, model, {.showFullPath = true});
        shown.view.Redraw();
        benchmark::DoNotOptimize(shown.list->GetItemCount());
    }
}

// The full-path switch on a shown plan: the rows change their new names' form and are drawn.
void BM_SwitchNameForms(benchmark::State& state) {
    const BenchTree& tree = TreeOf(kSwitchedRows);
    ShownList shown;
    PlanModel model = ModelOf(tree.Root());
    BuildPlan(shown.view, model, {.showFullPath = true});
    shown.view.Redraw();
    for (auto _ : state) {
        shown.view.SwapNewNameForms();
        shown.list->Update();
        benchmark::DoNotOptimize(shown.view.GetCount());
    }
}

template <typename Progress>
void RunRenames(benchmark::State& state) {
    const BenchTree& tree = TreeOf(kRenamedFiles);
    ShownList shown;
    Progress progress;
    PlanModel model = ModelOf(tree.Root());
    for (auto _ : state) {
        state.PauseTiming();
        BuildPlan(shown.view, model, {.showFullPath = true});
        state.ResumeTiming();
        const RunCounts counts = ExecutePlan(model, shown.view, progress);
        state.PauseTiming();
        // The generated times may repeat within a folder, and a second file planned onto the
        // same new name fails; every row must still have been carried out.
        const bool complete = counts.successes + counts.failures == kRenamedFiles;
        UndoRenames(model, counts.renamed);
        if (!complete) {
            state.SkipWithError("the run left rows out");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_RunSilently(benchmark::State& state) {
    RunRenames<SilentProgress>(state);
}
void BM_RunWithProgressWindow(benchmark::State& state) {
    RunRenames<ProgressBar>(state);
}

BENCHMARK(BM_PlanIntoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanIntoShownList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchNameForms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSilently)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunWithProgressWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The benchmark's own options go first, so that the toolkit sees none of them.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
