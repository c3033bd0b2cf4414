#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include "plan/HelperThread.h"
#include "plan/MemoryListView.h"
#include "plan/PlanModel.h"
#include "plan/PlanSources.h"

// A plan made away from its window: the model it was made from, with its entries, its rows and
// what PlanSources decided.
struct PlanPass {
    PlanModel model;
    MemoryListView rows;
    PlanOutcome outcome;
};

// A first plan made on a helper thread while the window is made (on the thread that takes it when
// no thread can be started). The thread owns what it was given and shares nothing with the
// caller: the pass is handed back whole, to be moved into the window.
class PlanAhead {
public:
    PlanAhead(PlanModel seed, PlanRequest request);

    // Waits for the pass and hands it over; once.
    PlanPass Take();
    // Whether Take would hand the pass over without waiting for the helper: it has finished,
    // or there is none (Take then plans on the caller's thread).
    bool Ready() const { return !helper.Started() || work->done.load(std::memory_order_acquire); }

private:
    struct Work {
        Work(PlanModel seed, PlanRequest request)
            : seed(std::move(seed)), request(std::move(request)) {}
        PlanModel seed;
        PlanRequest request;
        PlanPass pass;
        std::atomic<bool> done{false};  // the pass is made
        void Plan();
    };

    std::unique_ptr<Work> work;  // where the helper finds it, whatever moves this object
    HelperThread helper;
};

// Plans seed by request (PlanSources) ahead of the caller.
PlanAhead StartFirstPlan(PlanModel seed, PlanRequest request);
