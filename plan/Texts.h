#pragma once

#include <string>

// The core's texts: the words and sentences the planning puts into the list and the choice of
// destination offers (the run's are in run/RunTexts.h). Each is the key of its translation in the
// message catalogues (sys/Translation.h), a whole sentence whose arguments its translation may
// place where its language wants them. Texts are bytes of the program's code page (Shift-JIS in
// the Windows build), as its paths are. None of them fails.
namespace texts {

// The marks of a planned row.
std::string RenameWord();
std::string CopyWord();
std::string AlreadyThere();  // the new name exists already, with the same time and size
// After the new name: the file has no capture time, so its name comes from its modification time.
std::string ModifiedTimeMark();
// After the new name: the file has no capture time, and its name states the date it is named by.
std::string FileNameTimeMark();
// After the new name: the photo is named by the time Google Takeout's JSON beside it states.
std::string TakeoutTimeMark();
// After the new name: a video's UTC time is named in the zone of the photos taken near it
// (zone: "UTC+09:00").
std::string ZoneMark(const std::string& zone);
// After the new name (and its other mark): the time was shifted by shift ("+0:01:30").
std::string ShiftedMark(const std::string& shift);

// Message rows about a source or a folder.
std::string CannotOpenFile(const std::string& path);
std::string TimeNotConvertible(const std::string& path);
std::string ShiftLeavesNames(const std::string& path, const std::string& shift);
std::string PathTooLong(const std::string& path);
std::string MissingSource(const std::string& path);
std::string NothingFound(const std::string& folder);   // a folder that could not be listed
std::string NoFilesToPlan(const std::string& folder);  // a folder that holds no file to plan
std::string NotAFile(const std::string& path);
std::string LinkNotFollowed(const std::string& path);
// shown: the path with each character the code page cannot hold written <U+XXXX>.
std::string NameOutsideCodePage(const std::string& shown);

// The destination item that renames the files where they are.
std::string RenameInPlace();

}  // namespace texts
