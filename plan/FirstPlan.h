#pragma once

#include <future>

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

// Plans seed by request (PlanSources) on a thread of its own, so that a window can be made
// meanwhile. The thread owns what it was given and shares nothing with the caller: the pass is
// handed back whole by the future, to be moved into the window.
std::future<PlanPass> StartFirstPlan(PlanModel seed, PlanRequest request);
