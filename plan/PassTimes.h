#pragma once

#include "plan/ClockShift.h"
#include "plan/PlanOptions.h"
#include "plan/ScanPass.h"

// Gives every file of the pass its time as options say (TimeOfFile, where a date source goes),
// reading files on several threads: reading a capture time waits on the disk and parses, and each
// item is read by one thread alone. A photo with Google Takeout's JSON beside it (IMG_1.jpg.json
// and its two longer forms) is given the JSON's time when it has no capture time, and the pair is
// noted in pass.takeoutSidecars; a JSON that is not Takeout's, or damaged, is a file like any
// other. A modification-time pass reads nothing but such JSON files; when a file's name or its
// JSON states its time, every time of the pass becomes a wall-clock time, so that all order one
// way. A video whose movie header gives a UTC time (with --video-time utc) is named in the zone of
// the nearest photo within an hour of it that states its zone (EXIF OffsetTimeOriginal, or a GPS
// time beside its local one), else in the local zone; where the video and photos near it name
// their models, only the photos of the video's model count. models, when given, learns the camera
// models of the photos and videos read.
void ReadTimes(PassState& pass, const PlanOptions& options, CameraModels* models = nullptr);
