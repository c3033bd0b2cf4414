#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plan/PathName.h"
#include "plan/PlanModel.h"
#include "sys/FileSystem.h"

// The status of a source as planning reads it: a bare drive ("C:") stands for its root.
std::optional<sys::FileStatus> SourceStatus(const std::string& path);

// The folder of a source: the source itself when it is a folder, else its directory without
// the trailing separator.
PathName FolderOfSource(const std::string& path, bool isFolder);

// The one folder all sources lie in (a folder source counts as itself, folders compare as the
// path syntax says), without a trailing separator; empty when there are no sources or they lie
// in different folders.
std::string CommonSourceFolder(const PathList& sources);

// Each source's folder (as CommonSourceFolder takes it), once, in the sources' order; the same
// folder in two spellings the path syntax takes for one counts once.
std::vector<std::string> SourceFolders(const PathList& sources);

// The destination the model sends the files of folder to when it copies them elsewhere (the folder
// map holds folder and its destination is another folder, sys::SamePath); null when it renames
// them in place or remembers nothing for folder.
const PathName* CopyDestination(const PlanModel& model, const PathName& folder);

// Whether the model sends the files of folder elsewhere (copies), rather than renaming them in
// place: the folder map holds folder and its destination is another folder (sys::SamePath).
bool CopiesElsewhere(const PlanModel& model, const PathName& folder);
