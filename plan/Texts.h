#pragma once

#include <string>

// The core's texts: the words and sentences the planning and the run put into the list and the
// progress window, and the choice of destination offers. Each sentence places its own arguments,
// so that another language is another body of Texts.cpp. Texts are bytes of the program's code
// page (Shift-JIS in the Windows build), as its paths are. None of them fails.
namespace texts {

// The marks of a planned row.
std::string RenameWord();
std::string CopyWord();
std::string AlreadyThere();  // the new name exists already, with the same time and size
// After the new name: the file has no capture time, so its name comes from its modification time.
std::string ModifiedTimeMark();

// Message rows about a source or a folder.
std::string CannotOpenFile(const std::string& path);
std::string TimeNotConvertible(const std::string& path);
std::string PathTooLong(const std::string& path);
std::string MissingSource(const std::string& path);
std::string NothingFound(const std::string& folder);
std::string NotAFile(const std::string& path);
// shown: the path with each character the code page cannot hold written <U+XXXX>.
std::string NameOutsideCodePage(const std::string& shown);

// The run: its window, its progress and its outcome.
std::string RunTitle();
std::string Renaming(const std::string& path);
std::string Copying(const std::string& path);
std::string Renamed();
std::string Copied();
std::string RunSummary(int successes, int failures);

// Why a rename or a copy failed.
std::string PathNotFound(const std::string& source, const std::string& destination);
std::string CannotCreate(const std::string& source, const std::string& destination);
std::string InvalidName(const std::string& source);
std::string NeitherRenamedNorCopied(const std::string& source);  // not a regular file
std::string UnknownError(int error, const std::string& source, const std::string& destination);

// Taking a run back: the outcome of each step, and why a file was left as it is.
std::string Restored();
std::string CopyRemoved();
std::string LeftAsItIs();
std::string NoLongerThere(const std::string& path);
std::string ChangedSinceRun(const std::string& path);
std::string OldNameTaken(const std::string& path);
std::string NothingToUndo();
std::string RunStillGoing();

// The destination item that renames the files where they are.
std::string RenameInPlace();

}  // namespace texts
