#include "plan/FirstPlan.h"

#include <utility>

void PlanAhead::Work::Plan() {
    pass.model = std::move(seed);
    pass.outcome = PlanSources(pass.rows, pass.model, request);
    done.store(true, std::memory_order_release);
}

PlanAhead::PlanAhead(PlanModel seed, PlanRequest request)
    : work(std::make_unique<Work>(std::move(seed), std::move(request))),
      helper([owned = work.get()] { owned->Plan(); }) {}

PlanPass PlanAhead::Take() {
    if (helper.Started()) {
        helper.Join();
    } else {
        work->Plan();  // no thread could be started: planned here
    }
    return std::move(work->pass);
}

PlanAhead StartFirstPlan(PlanModel seed, PlanRequest request) {
    return PlanAhead(std::move(seed), std::move(request));
}
