#include "plan/FirstPlan.h"

#include <utility>

namespace {

PlanPass PlanAlone(PlanModel model, PlanRequest request) {
    PlanPass pass{std::move(model), {}, {}};
    pass.outcome = PlanSources(pass.rows, pass.model, request);
    return pass;
}

}  // namespace

std::future<PlanPass> StartFirstPlan(PlanModel seed, PlanRequest request) {
    return std::async(std::launch::async, PlanAlone, std::move(seed), std::move(request));
}
