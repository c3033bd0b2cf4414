#pragma once

#include "plan/PlanModel.h"
#include "store/KstDatabase.h"

// The remembered destinations: the model's destination history and folder map, kept in the
// current database of the store as records ("DestDir", destination) and ("DirMap", source
// folder, its destination). Without a current database both do nothing.

// Adds the records of the current database to the destination history and the folder map,
// reading on from where the database's sequence stands. Records too short for their table and
// records of other tables are passed over. A "DirMap" record whose destination is not among
// the destinations read so far maps its folder to 0, which stands for the first destination.
void LoadDestinations(PlanModel& model, CKstDBMgr& store);

// Replaces the records of the current database with the destination history, in its order,
// followed by the folder map, in the map's order. The table reaches the disk when the store
// is deleted.
void SaveDestinations(PlanModel& model, CKstDBMgr& store);
