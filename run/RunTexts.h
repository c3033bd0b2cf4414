#pragma once

#include <string>

// The run's texts: what a run and its undo put into the list, the progress window and their
// reports. Each is the key of its translation in the message catalogues (sys/Translation.h), a
// whole sentence whose arguments its translation may place where its language wants them. Texts
// are bytes of the program's code page (Shift-JIS in the Windows build), as its paths are. None
// of them fails.
namespace texts {

// The run: its window, its progress and its outcome.
std::string RunTitle();
std::string Renaming(const std::string& path);
std::string Copying(const std::string& path);
std::string Renamed();
std::string Copied();
std::string Failed();  // the operation's word on a row whose file operation failed
std::string RunSummary(int successes, int failures);
std::string RunStopped(int notDone);  // after the summary of a run the user stopped
std::string NotDone();                // the operation's word on a row a stopped run never reached

// Why a rename or a copy failed.
std::string PathNotFound(const std::string& source, const std::string& destination);
std::string CannotCreate(const std::string& source, const std::string& destination);
std::string InvalidName(const std::string& source);
std::string NeitherRenamedNorCopied(const std::string& source);  // not a regular file
std::string DiskFull(const std::string& destination);
std::string ReadOnlyDisk(const std::string& destination);
std::string NameTooLong(const std::string& destination);
std::string AlreadyThere(const std::string& destination);
std::string OtherDisk(const std::string& source, const std::string& destination);
std::string DiskError(const std::string& source, const std::string& destination);
std::string UnknownError(int error, const std::string& source, const std::string& destination);

// Taking a run back: the outcome of each step, and why a file was left as it is.
std::string Restored();
std::string CopyRemoved();
std::string LeftAsItIs();
std::string NoLongerThere(const std::string& path);
std::string ChangedSinceRun(const std::string& path);
std::string OldNameTaken(const std::string& path);
// The copy stays: its original is no longer at its source path as the run left it.
std::string OriginalGone(const std::string& source, const std::string& copy);
// The copy stays: its bytes and its original's no longer agree, so it may hold the only ones.
std::string CopyDiffers(const std::string& source, const std::string& copy);
std::string JournalMalformed(const std::string& journal);
// A journal naming path, which lies outside the folders of its run: nothing was taken back.
std::string JournalOutsideFolders(const std::string& journal, const std::string& path);
std::string JournalNotLocked(const std::string& journal, const std::string& reason);
std::string JournalNotWritten(const std::string& folder, const std::string& reason);
std::string NothingToUndo();
std::string RunStillGoing();

}  // namespace texts
