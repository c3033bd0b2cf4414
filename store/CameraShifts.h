#pragma once

#include "plan/ClockShift.h"
#include "plan/PlanModel.h"
#include "store/KstRecord.h"

// The clock shifts remembered for camera models, kept beside the remembered destinations as
// records ("CameraShift", model, shift as FormatClockShift writes it). A record whose shift does
// not read is passed over, and kept on disk as it stands.

// Whether record is one of these, whose shift reads.
bool IsCameraShiftRecord(const KstRecord& record);

// Takes record into model's camera shifts when it is one of these; false otherwise.
bool ApplyCameraShiftRecord(PlanModel& model, const KstRecord& record);

// model's camera shifts as records, appended to records, by model.
void AppendCameraShiftRecords(const PlanModel& model, KstRecords& records);

// The shifts of merged (from the table on disk) with what now changed since was: a model whose
// shift now differs from was's takes now's, and one now forgot is forgotten.
void MergeCameraShifts(const PlanModel& was, const PlanModel& now, PlanModel& merged);

// Takes the shifts given the camera models of model's plan (model.cameraModels) into its
// remembered ones, to be saved with them; a shift of 0 forgets the model's. A model the plan did
// not meet (a name mistyped) is not remembered.
void RememberCameraShifts(PlanModel& model, const ClockShifts& shifts);
