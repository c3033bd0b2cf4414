#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The window's own texts in one place, in the bytes of the system's code page as paths are (UTF-8
// on Linux); controls show them through ToWx. Each is the key of its translation in the message
// catalogues (sys/Translation.h). Font and program names are names, not texts, and stay with
// their users.
namespace ui::texts {

// The main window
std::string WindowTitle();
// The buttons and menu items that carry an access key ("&R": Alt+R) have it in their texts.
std::string RunButton();
std::string CancelButton();  // the main window's half-width "cancel"
std::string SourceBrowseButton();
std::string DestinationBrowseButton();
std::string SettingsButton();  // the settings button and its menu item
std::string Settings();        // the settings dialog's OK
std::string SourceLabel();
std::string DestinationLabel();
std::string FullPathCheck();
std::string KeepOldNameItem();  // the list menu's item
std::string KeepOldName();      // the settings dialog's box
std::string RemoveOthersItem();
std::string RemoveSelectedItem();
std::string CloseMenuItem();
std::string UndoLastRunItem();
std::string AboutMenuItem();

// The About box
std::string AboutTitle();
std::string AboutVersion();
std::string AboutDescription();

// The settings dialog
std::string SettingsTitle();
std::string CancelWord();  // the settings dialog's full-width "cancel"
std::string AboutButton();
// The caption of the index-th name format (0 to 4); empty for any other index.
std::string NameFormat(int index);
std::string PrefixLabel();
// The settings' example of a new name: "例: " and name.
std::string ExampleLine(const std::string& name);
std::string SuffixLabel();
std::string DigitsLabel();
// The label of the date folders' choice, and the choice of index (0-4, plan/DateFolders.h).
std::string DateFoldersLabel();
std::string DateFoldersChoice(int index);
std::string FormatLabel();
std::string RecursiveSearch();
std::string UseCaptureTime();
// The clock shift: its label, the choice that shifts every file, its example, and the box of a
// shift that does not read (%s: the text).
std::string ShiftLabel();
std::string ShiftEveryFile();
std::string ShiftExample();
std::string ShiftNotRead();

// The progress window and the folder chooser
std::string AbortQuestion();
std::string AbortButton();
std::string ChooseFolderTitle();

// Taking a run back: the question at start-up after a run that never ended, and the box that
// names what could not be restored (count files; lines: the first few, one reason each).
// folders: where the run ran, each named in quotes; none when it is not known.
std::string UnfinishedRunQuestion(const std::vector<std::string>& folders);
// when: the run's time as the user reads it; folders: where it ran, each named in quotes.
std::string UndoLastRunQuestion(const std::vector<std::string>& folders, std::size_t files,
                                const std::string& when);
// Instead of a run whose every file is already there under its new name.
std::string AllThereAlready();
// Below the summary of a run that can be taken back: what its Cancel does.
std::string CancelTakesBack();
std::string UndoDone(int restored);
std::string NotRestored(int count, const std::string& lines);

// Message boxes about the table of remembered destinations at path
std::string TableUnreadable(const std::string& path);
// reason: the system's words for why the save failed.
std::string TableNotSaved(const std::string& path, const std::string& reason);
// A destination was chosen while there is no source for it to serve.
std::string DestinationWithoutSource();

}  // namespace ui::texts
