/*
 * Converts a plan's camera clock shifts to table records and back, and merges them with those on
 * disk. All of it works on model.cameraShifts, which holds one shift for each camera model.
 */
#include "store/CameraShifts.h"

#include <algorithm>
#include <string_view>

#include "plan/ClockShift.h"

namespace {

constexpr std::string_view cameraShiftTable = "CameraShift";

}  // namespace

bool IsCameraShiftRecord(const KstRecord& record) {
    // The size is tested first, since the fields after it are read by index.
    return record.size() >= 3 && record[0] == cameraShiftTable && !record[1].empty() &&
           ParseClockShift(record[2]).has_value();
}

bool ApplyCameraShiftRecord(PlanModel& model, const KstRecord& record) {
    if (!IsCameraShiftRecord(record)) {
        return false;
    }
    // A later record for the same model replaces the earlier one.
    model.cameraShifts[record[1]] = *ParseClockShift(record[2]);
    return true;
}

void AppendCameraShiftRecords(const PlanModel& model, KstRecords& records) {
    for (const auto& [camera, seconds] : model.cameraShifts) {
        records.push_back({std::string(cameraShiftTable), camera, FormatClockShift(seconds)});
    }
}

void MergeCameraShifts(const PlanModel& was, const PlanModel& now, PlanModel& merged) {
    for (const auto& [camera, seconds] : now.cameraShifts) {
        const auto before = was.cameraShifts.find(camera);
        // Only a changed shift overrides the disk: with 60 before and 60 now, 90 on disk stays;
        // with 30 now, it becomes 30.
        if (before == was.cameraShifts.end() || before->second != seconds) {
            merged.cameraShifts[camera] = seconds;
        }
    }
    for (const auto& [camera, seconds] : was.cameraShifts) {
        if (!now.cameraShifts.contains(camera)) {
            merged.cameraShifts.erase(camera);
        }
    }
}

void RememberCameraShifts(PlanModel& model, const ClockShifts& shifts) {
    for (const ClockShifts::ModelShift& shift : shifts.models) {
        // binary_search needs cameraModels in ascending order.
        if (!std::binary_search(model.cameraModels.begin(), model.cameraModels.end(),
                                shift.model)) {
            continue;
        }
        if (shift.seconds == 0) {
            model.cameraShifts.erase(shift.model);
        } else {
            model.cameraShifts[shift.model] = shift.seconds;
        }
    }
}
