/*
 * Moves a model and its options to a new thread, builds the plan there and returns both model and
 * rows through a future.
 */
#include "plan/FirstPlan.h"

#include <utility>

#include "plan/Scan.h"

namespace {

PlanPass PlanAlone(PlanModel model, PlanOptions options) {
    PlanPass pass{std::move(model), {}};
    BuildPlan(pass.rows, pass.model, options);
    return pass;
}

}  // namespace

std::future<PlanPass> StartFirstPlan(PlanModel seed, PlanOptions options) {
    // Destroying the returned future waits for the plan to end.
    return std::async(std::launch::async, PlanAlone, std::move(seed), std::move(options));
}
