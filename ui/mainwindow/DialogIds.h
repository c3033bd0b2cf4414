#pragma once

// Control and command ids of the main window, as its layout and menu number them.
namespace ids {

inline constexpr int kRun = 1;
inline constexpr int kCancel = 2;
inline constexpr int kDestinationList = 1004;
inline constexpr int kSourceLabel = 1005;
inline constexpr int kSourceList = 1006;
inline constexpr int kDestinationLabel = 1007;
inline constexpr int kDestinationBrowse = 1008;
inline constexpr int kSettings = 1024;
inline constexpr int kSourceBrowse = 1025;
inline constexpr int kFileList = 1027;
inline constexpr int kFullPath = 1028;
inline constexpr int kArrow = 134;

// The file list's context menu. The toolkit takes menu ids below 0x7FFF only: these are the
// menu's numbers (32774 and up) less 0x4000.
inline constexpr int kMenuIdOffset = 0x4000;
inline constexpr int kMenuRemoveSelected = 32774 - kMenuIdOffset;
inline constexpr int kMenuRemoveUnselected = 32775 - kMenuIdOffset;
inline constexpr int kMenuClose = 32776 - kMenuIdOffset;
inline constexpr int kMenuKeepName = 32778 - kMenuIdOffset;
inline constexpr int kMenuSettings = 32780 - kMenuIdOffset;
inline constexpr int kMenuUndoLastRun = 32781 - kMenuIdOffset;

// The About item of the window menu, where the platform has one.
inline constexpr int kSystemAbout = 16;

}  // namespace ids
