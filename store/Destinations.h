#pragma once

#include "plan/ClockShift.h"
#include "plan/PlanModel.h"
#include "store/KstDatabase.h"

// The remembered destinations: the model's destination history and folder map, kept in the
// current database of the store as records ("DestDir", destination) and ("DirMap", source
// folder, its destination), and the clock shifts remembered for camera models beside them
// ("CameraShift", model, shift as FormatClockShift writes it; one whose shift does not read is
// another program's). Without a current database both do nothing. Folders are the same
// folder when the path syntax says so (sys::SamePath).

// Adds the records of the current database to the destination history and the folder map,
// reading on from where the database's sequence stands. Records too short for their table and
// records of other tables are passed over. A "DirMap" record whose destination is not among
// the destinations read so far maps its folder to 0, which stands for the first destination.
void LoadDestinations(PlanModel& model, CKstDBMgr& store);

// Replaces the records of the current database with the destination history, in its order,
// followed by the folder map, in the map's order, and writes the table at once. Under the
// table's lock the table is read again and what this process changed since it loaded or last
// saved wins over it: destinations it added are added, and a folder it mapped anew is mapped
// so; everything another process saved in between stays, and so do the records of other
// tables, in their places. Returns 0, or the C error number of a save that failed (the table
// on disk then stays as it was); 0 without a database.
[[nodiscard]] int SaveDestinations(PlanModel& model, CKstDBMgr& store);

// Takes the shifts given the camera models of model's plan (model.cameraModels) into its
// remembered ones, to be saved with the destinations; a shift of 0 forgets the model's. A model
// the plan did not meet (a name mistyped) is not remembered.
void RememberCameraShifts(PlanModel& model, const ClockShifts& shifts);
